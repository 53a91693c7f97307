#pragma once

#include "app/services.h"
#include "search/engine.h"

#include <QPointer>
#include <QString>
#include <QTextDocument>
#include <QWidget>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QTimer;
class QTreeWidget;
class TGauge;
class TProgressBar;
class TForm2;
class LoadingState;

class CheckRun;
class RunJournal;
struct Finding;
struct RunState;
struct Verdict;

// The main window. It holds every control; the state of a check run lives in its run
// model, which the window shows and to which its handlers forward the user's acts. The
// handlers keep the names of the controls and events they serve.
class TKorvex1 final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKorvex1)

public:
    explicit TKorvex1(KorvexServices services = {}, QWidget *parent = nullptr);
    ~TKorvex1() override;

    // ---- helpers shared by the handlers ----------------------------------------
    int SiteIndex() const;         // selected item of ComboBox1
    QString RichEditText() const;  // plain text of RichEdit1, lines joined by CR LF
    int RichEditLineCount() const; // number of lines of RichEdit1 (0 when empty)
    CheckRun &Run() const { return *m_run; }
    IMessages &Messages() const { return *m_services.messages; }
    const KorvexServices &Services() const { return m_services; }
    // Takes the certificate-details dialog; its "Ok" fills the certificate and starts the capture.
    void SetForm2(TForm2 *form);
    // Sets the captions, positions and window title of a site index (no navigation).
    void ApplyLanguage(int index);
    // Puts a text on the strip's last line (the clock, the possible matches): in full where
    // the line has room, cut with an ellipsis and said in full by its tooltip where not.
    void SetStripText(QLabel *label, const QString &text);

    // ---- start-up (app/) -------------------------------------------------------
    // Asks whether to take up the check an earlier session left unfinished, and does so. The
    // kept check is read off the window's thread and the question waits for it; one that
    // cannot be read is kept under another name, and the user is told. ResumeOffered follows
    // once, true when the check was taken up.
    void OfferResume();
    // Shows a kept check as it was when its last verdict came; Start goes on at its head.
    void ResumeCheck(const RunState &state);
    RunJournal &Journal() const { return *m_journal; }
    void FormCreate();
    void FormShow();
    void Timer4Timer();
    void ShowTextPane();
    void ShowBrowserPane();

    // ---- languages (i18n/) -----------------------------------------------------
    void ComboBox1Change();
    // The engine selector beside the site selector: what the next Start searches on, kept
    // between sessions.
    void EngineChoiceChange();
    EngineChoice SelectedEngines() const;

    // ---- document intake (intake/) ---------------------------------------------
    void BitBtn2Click();
    void Wklej1Click();
    // Joins the lines of each paragraph of the selection (of the whole text when nothing is
    // selected) that a hard wrapping broke, as a PDF's lines are joined; one undo step.
    void JoinLines1Click();
    void RichEdit1Change();
    void Button8Click();
    void WordsCount(const QString &text);
    // Loads a document into the text box as the load button does with the file the user
    // picked: the command line and dropped files come here too.
    void LoadDocument(const QString &path);
    // While a document loads (converted or read), nothing else may load or Start.
    bool IsLoadingDocument() const;
    // Stops a running check whose text is gone (Clear, emptied, another document).
    void StopForNewText();
    LoadingState *DocumentLoading() const { return m_loading; }

    // ---- sentence preparation (sentences/) -------------------------------------
    void Button1Click();
    void Button2Click();
    void Button4Click();

    // ---- search and run control (search/) --------------------------------------
    void Button3Click();
    void BitBtn4Click();
    void BitBtn1Click();
    void Timer3Timer();
    void TimerodliczanieTimer();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void WebBrowser1DocumentComplete(quint64 navigation, const PageSnapshot &page);
    void Timer1Timer();
    // The challenge reaction, once per message.
    void ChallengeReaction(const QStringList &messages);

    // ---- what a check leaves out (sentences/) ------------------------------------
    // Either switch of the Options menu, checked or unchecked.
    void LeaveOutSwitched();
    LeaveOut LeaveOutChoice() const;
    // Sets both switches, keeps them for the next session and shows what they leave out.
    void SetLeaveOutChoice(LeaveOut choice);
    // Draws what the switches leave out in grey, with its reason as a tooltip, and counts
    // it on the strip.
    void ShowLeftOut();
    // The next ShowLeftOut finds and draws the marks again (the words of another language,
    // another reading of the paragraphs).
    void ForgetLeftOut();
    int LeftOutCount() const { return m_leftOutCount; }
    // How the text box's blocks make paragraphs, for its quotations: a loaded document's are
    // its paragraphs; a typed or pasted text is read for its lines.
    void SetTextBlocks(TextBlocks blocks);

    // ---- findings and reports (reports/) ---------------------------------------
    void Button6Click();
    void Button16Click();
    void Button7Click();
    void BitBtn3Click();
    void TimercertyfikatTimer();
    void Button9Click();
    void Timer5Timer();
    void Button12Click();
    // The findings table's context menu (findings_menu.cpp). The row entries act on the
    // current row; UpdateFindingsMenu enables them for it, as the menu does when it opens.
    void ListView1ContextPopup(const QPoint &pos);
    void UpdateFindingsMenu();
    void OpenSource1Click();
    void OpenSearch1Click();
    void CopyAddress1Click();
    void SaveReport1Click();

    // ---- controls ----------------------------------------------------------------
    QWidget *Panel3 = nullptr; // fills the client area
    QFrame *Panel2 = nullptr;  // control strip, bottom, 149 high
    TProgressBar *ProgressBar1 = nullptr;
    QTextEdit *RichEdit1 = nullptr;
    IBrowser *WebBrowser1 = nullptr;      // Google's searches, and the home pages of the sites
    QWidget *WebBrowser1Widget = nullptr; // the browser the pane shows now
    IBrowser *BingBrowser = nullptr;      // Bing's searches; WebBrowser1 when they share one
    QMenu *PopupMenu1 = nullptr;
    QAction *Wklej1 = nullptr;
    QAction *JoinLines1 = nullptr;
    QMenuBar *MainMenu1 = nullptr;
    QMenu *Options1 = nullptr;
    QAction *LeaveOutQuotations1 = nullptr;
    QAction *LeaveOutBibliography1 = nullptr;
    QMenu *PopupMenu2 = nullptr; // the findings table's
    QAction *OpenSource1 = nullptr;
    QAction *OpenSearch1 = nullptr;
    QAction *CopyAddress1 = nullptr;
    QAction *SaveReport1 = nullptr;

    QPushButton *BitBtn4 = nullptr; // Start
    QPushButton *BitBtn1 = nullptr; // Stop
    QPushButton *BitBtn2 = nullptr; // load
    QPushButton *BitBtn3 = nullptr; // save results
    QPushButton *Button8 = nullptr; // clear
    QComboBox *ComboBox1 = nullptr;
    QComboBox *engineChoice = nullptr; // Google alone, or Google and Bing
    QLabel *Labelodliczanie = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Labellinijki = nullptr;
    QLabel *Label1 = nullptr;
    TGauge *Gauge1 = nullptr;
    QTreeWidget *ListView1 = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *labelplagiatow = nullptr;
    QPushButton *Button9 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QRadioButton *RadioButton3 = nullptr;
    QLabel *Label31 = nullptr;
    QLabel *runClock = nullptr;      // time left and time the check has run
    QLabel *possibleCount = nullptr; // possible matches, beside the gauge's column; never counted in it

    // certificate panel and its children
    QFrame *Panel4 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Panel5 = nullptr;
    QLabel *Label16 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label18 = nullptr;
    QLabel *Label27 = nullptr;
    QLabel *Label28 = nullptr;
    QLabel *Label29 = nullptr;
    QLabel *Label19 = nullptr;
    QLabel *Label26 = nullptr;
    QLabel *Label20 = nullptr;
    QLabel *Label23 = nullptr;
    QLabel *Label21 = nullptr;
    QLabel *Label24 = nullptr;
    QLabel *Label22 = nullptr;
    TGauge *Gauge2 = nullptr;
    QLabel *Label25 = nullptr;
    QLabel *Label30 = nullptr;
    QLabel *Panel6 = nullptr;
    QLabel *Label17 = nullptr;
    QLabel *certFound = nullptr;    // beside the share: the sentences found
    QLabel *certPossible = nullptr; // the possible matches, apart from the findings
    QLabel *certSite = nullptr;     // the site the check searched
    QLabel *certLeftOut = nullptr;  // what the check left out

    TForm2 *Form2 = nullptr; // certificate-details dialog, owned by main()

    bool CheckBox2 = true; // start-up edition: true = English; main() sets it by the user's language

    // ---- timers ------------------------------------------------------------------
    // The run's own timers, under the names the window knows them by.
    QTimer *Timer3 = nullptr;          // pacing
    QTimer *Timerodliczanie = nullptr; // countdown
    QTimer *Timer1 = nullptr;          // analysis, once per search
    QTimer *Timer4 = nullptr;          // start-up guard
    QTimer *Timercertyfikat = nullptr; // certificate availability
    QTimer *Timer5 = nullptr;          // certificate capture delay

signals:
    void ResumeOffered(bool resumed);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override; // asks first when work would be lost
    void resizeEvent(QResizeEvent *event) override;

private:
    bool AskResume(const RunState &state); // true when taken up
    void BuildControlStrip();
    void BuildCertificatePanel();
    void BuildFindingsMenu();
    void BuildOptionsMenu();
    // The stretches of the text (as RichEditText gives it) that the switches leave out.
    QList<LeftOutSpan> LeftOutSpansOf(const QString &text) const;
    void SetOptionsMenuCaptions(int index);
    void KeepLeaveOutChoice();
    QString PreferencesPath() const;
    void SetFindingsMenuCaptions(int index);
    void LayoutWorkArea();
    void LayoutStripTexts();
    void ConnectRun();
    void OnSettled(const Verdict &verdict);
    void ShowReset();
    void ShowRestored();
    void AddFindingRow(const Finding &finding);
    void MarkPossibleMatch();
    void ConfirmPossibleMatch(const QString &sentence, qsizetype finding);
    void ShowPossibleCount();
    void ShowFindingCounts();
    void ShowClock();
    void SelectSpeed(int seconds);
    void ShowEnded();
    void CancelCertificate();
    // The browser pane shows this engine's browser; the other keeps loading, one pixel large.
    void ShowEngineBrowser(Engine engine);
    void EnginePausedReaction(Engine engine, PageKind kind, int httpStatus, const QStringList &messages);
    void SetEngineChoiceTexts(int index);

    KorvexServices m_services;
    CheckRun *m_run = nullptr;
    RunJournal *m_journal = nullptr;
    bool m_journalFailed = false;      // told the user once that the check cannot be kept
    LoadingState *m_loading = nullptr; // made with the first load
    bool m_findingsUnsaved = false;    // a findings row was added since the last good save
    bool m_nothingToSearch = false;    // the strip says that Start found nothing to search
    // The pace before and after a stop of the site's slowed it, said beside the time left
    // until the next verdict or the user's pick of a speed; 0 when there is nothing to say.
    int m_paceBefore = 0;
    int m_paceAfter = 0;
    // What the grey marks show: the text and the switches they were made for.
    QTimer *m_leftOutTimer = nullptr;
    QString m_leftOutText;
    LeaveOut m_leftOutChoice;
    QPointer<QTextDocument> m_leftOutDocument; // the document they are drawn on; none: to find again
    QList<LeftOutSpan> m_leftOutSpans;
    int m_leftOutCount = 0;
    TextBlocks m_textBlocks = TextBlocks::Guess;
    bool m_shown = false;
    bool m_browserFills = false;
    QWidget *m_otherBrowserWidget = nullptr; // the browser the pane does not show, if there are two
    int m_designStripWidth = 792;            // the strip width the right-anchored controls were placed for
};

// The edition title: the window title of site 1 (English edition) or 0 (Polish).
QString EditionTitle(bool english);
