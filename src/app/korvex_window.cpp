#include "app/korvex_window.h"

#include "app/caption_fitting.h"
#include "app/fit_button.h"
#include "app/fonts.h"
#include "app/qt_translation.h"
#include "app/real_services.h"
#include "app/rich_edit.h"
#include "app/widgets.h"
#include "base/precise_timer.h"
#include "browser/http_source_reader.h"
#include "browser/webengine_browser.h"
#include "i18n/engine_texts.h"
#include "i18n/intake_texts.h"
#include "intake/plain_reading.h"
#include "search/run_state.h"
#include "search/sites.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

namespace {
constexpr int kClientWidth = 784;
constexpr int kClientHeight = 670;
constexpr int kStripHeight = 149;
constexpr int kProgressHeight = 17;
// The strip's last line: the findings count, the certificate's button, the speed and the
// check's texts, all inside the strip's lower edge.
constexpr int kLastLineY = 135;
constexpr int kLastLineHeight = kStripHeight - kLastLineY;
constexpr int kMinimumHeight = 400;
// The engine selector, after the certificate's button on the last line.
// The button gave up a little of its room, which its captions did not need.
constexpr int kCertificateButtonWidth = 124;
constexpr int kEngineChoiceLeft = 32 + kCertificateButtonWidth + 4;
constexpr int kEngineChoiceWidth = 88;
// The speed's buttons, after the engines, end where they always did.
constexpr int kSpeedLeft = kEngineChoiceLeft + kEngineChoiceWidth + 4;
constexpr int kSpeedWidth = 34;
const QString kEnginesKey = QStringLiteral("search/engines");
// The menu bar above the work area: the window grows by it, so the work area keeps its size.
constexpr int kMenuHeight = 22;
// Where a strip text keeps what it says in full when the line has no room for it.
const char *const kFullTextProperty = "fullText";

} // namespace

TKorvex1::TKorvex1(KorvexServices services, QWidget *parent)
    : QWidget(parent), m_services(std::move(services))
{
    InstallFontSubstitutes();
    if (!m_services.messages)
        m_services.messages = std::make_shared<BoxMessages>();
    if (!m_services.desktop)
        m_services.desktop = std::make_shared<SystemDesktop>();
    FillDefaultIntakeServices(m_services);

    setObjectName(QStringLiteral("Korvex1"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    setFont(font);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setWindowTitle(QStringLiteral("Program Korvex"));
    resize(kClientWidth, kClientHeight + kMenuHeight);
    // The strip's controls stand where they were designed to, up to the gauge at its right.
    setMinimumSize(kClientWidth, kMinimumHeight);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));

    // The browser lies behind the text box; the certificate panel covers both.
    WebBrowser1 = m_services.browser ? m_services.browser : new WebEngineBrowser(Panel3);
    WebBrowser1->setParent(this);
    WebBrowser1Widget = WebBrowser1->Widget();
    WebBrowser1Widget->setParent(Panel3);
    WebBrowser1Widget->setGeometry(1, 1, 640, 496);
    // Bing's searches have a browser of their own, on the same profile.
    BingBrowser = m_services.bingBrowser;
    if (!BingBrowser && !m_services.browser)
        BingBrowser = new WebEngineBrowser(Panel3, *static_cast<WebEngineBrowser *>(WebBrowser1));
    if (BingBrowser) {
        BingBrowser->setParent(this);
        m_otherBrowserWidget = BingBrowser->Widget();
        m_otherBrowserWidget->setObjectName(QStringLiteral("BingBrowser"));
        m_otherBrowserWidget->setParent(Panel3);
        m_otherBrowserWidget->setGeometry(1, 1, 1, 1);
    } else {
        BingBrowser = WebBrowser1;
    }
    // The run hears the browser's pages and its own timers itself; the window's handlers of
    // those events forward to it for whoever steps a run by hand.
    m_run = new CheckRun(WebBrowser1, m_services.timing, this);
    m_run->SetEngineBrowser(Engine::Bing, BingBrowser);
    // Source pages are read by a plain HTTP client of their own, never by the browser the user sees.
    ISourceReader *sources = m_services.sources;
    if (!sources && !m_services.browser)
        sources = new HttpSourceReader(m_services.sourceReading, this);
    if (sources) {
        sources->setParent(this);
        m_run->SetSourceReader(sources);
    }
    m_journal = new RunJournal(
        m_run, m_services.runStatePath.isEmpty() ? DefaultRunStatePath() : m_services.runStatePath, this);

    auto *richEdit = new TRichEdit(Panel3);
    connect(richEdit, &TRichEdit::FileDropped, this, &TKorvex1::LoadDocument);
    AcceptFileDrops(this, [this](const QString &path) { LoadDocument(path); });
    RichEdit1 = richEdit;
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setAcceptRichText(true);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(RichEdit1);
    Wklej1 = PopupMenu1->addAction(QStringLiteral("Wklej"));
    connect(Wklej1, &QAction::triggered, this, &TKorvex1::Wklej1Click);
    JoinLines1 = PopupMenu1->addAction(i18n::JoinWrappedLinesCaption(0));
    JoinLines1->setObjectName(QStringLiteral("JoinLines1"));
    connect(JoinLines1, &QAction::triggered, this, &TKorvex1::JoinLines1Click);
    connect(RichEdit1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->exec(RichEdit1->viewport()->mapToGlobal(pos)); });
    connect(RichEdit1, &QTextEdit::textChanged, this, &TKorvex1::RichEdit1Change);

    ProgressBar1 = new TProgressBar(Panel3);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));

    BuildControlStrip();
    BuildCertificatePanel();
    BuildFindingsMenu();
    BuildOptionsMenu();
    FitCaptions(*this);

    Timer3 = m_run->PaceTimer();
    Timerodliczanie = m_run->CountdownTimer();
    Timer1 = m_run->AnalysisTimer();
    Timer4 = MakePreciseTimer(this, 333);
    Timercertyfikat = MakePreciseTimer(this, 3000);
    Timer5 = MakePreciseTimer(this, 222);
    ConnectRun();
    m_run->SetEngines(SelectedEngines());
    connect(Timer4, &QTimer::timeout, this, &TKorvex1::Timer4Timer);
    connect(Timercertyfikat, &QTimer::timeout, this, &TKorvex1::TimercertyfikatTimer);
    connect(Timer5, &QTimer::timeout, this, &TKorvex1::Timer5Timer);
    Timer4->start(); // the start-up guard counts from creation

    LayoutWorkArea();
    FormCreate();
}

TKorvex1::~TKorvex1()
{
    // A page still being read is answered as the browser's page goes, when the window's parts
    // are gone already: neither the window nor its run may hear of it.
    if (WebBrowser1)
        WebBrowser1->disconnect();
    if (BingBrowser)
        BingBrowser->disconnect();
}

void TKorvex1::BuildControlStrip()
{
    Panel2 = new QFrame(Panel3);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::NoFrame);

    auto button = [this](const QString &name, const QString &caption, int x, int y, int w, int h) {
        auto *b = new TFitButton(caption, Panel2);
        b->setObjectName(name);
        b->setGeometry(x, y, w, h);
        b->setAutoDefault(false);
        return b;
    };
    auto label = [this](const QString &name, const QString &caption, int x, int y) {
        auto *l = new QLabel(caption, Panel2);
        l->setObjectName(name);
        l->move(x, y);
        l->adjustSize();
        return l;
    };

    // Stop first, then Start at the same place: Start lies over Stop at start-up.
    BitBtn1 = button(QStringLiteral("BitBtn1"), QStringLiteral("Stop"), 8, 5, 100, 25);
    BitBtn4 = button(QStringLiteral("BitBtn4"), QStringLiteral("Start"), 8, 5, 100, 25);
    BitBtn4->setEnabled(false);
    BitBtn2 = button(QStringLiteral("BitBtn2"), QStringLiteral("Wczytaj tekst z pliku"), 112, 5, 105, 25);
    BitBtn3 = button(QStringLiteral("BitBtn3"), QStringLiteral("Zapisz wyniki"), 222, 5, 100, 25);
    BitBtn3->setEnabled(false);
    Button8 = button(QStringLiteral("Button8"), QStringLiteral("Czysc"), 326, 5, 100, 25);
    Button8->setEnabled(false);
    connect(BitBtn4, &QPushButton::clicked, this, &TKorvex1::BitBtn4Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TKorvex1::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TKorvex1::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TKorvex1::BitBtn3Click);
    connect(Button8, &QPushButton::clicked, this, &TKorvex1::Button8Click);

    ComboBox1 = new QComboBox(Panel2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    for (int i = 0; i < kSiteCount; ++i)
        ComboBox1->addItem(QString::fromLatin1(Site(i).domain));
    ComboBox1->setGeometry(432, 5, 81, 21);
    ComboBox1->setCurrentIndex(0);
    // The run always searches and judges for the selected site, whoever selected it.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int) {
        if (m_run)
            m_run->SetSite(SiteIndex());
    });
    // Only the user's pick runs the handler; setting the index from code does not.
    connect(ComboBox1, &QComboBox::activated, this, [this](int) { ComboBox1Change(); });

    Labelodliczanie = label(QStringLiteral("Labelodliczanie"), QStringLiteral("15"), 520, 10);
    QFont bold = Labelodliczanie->font();
    bold.setBold(true);
    Labelodliczanie->setFont(bold);
    Labelodliczanie->setMinimumWidth(24);
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("Zostalo zdań"), 545, 10);
    Labellinijki = label(QStringLiteral("Labellinijki"), QStringLiteral("0"), 616, 10);
    Labellinijki->setMinimumWidth(28);
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("% Plagiatu"), 646, 10);

    Gauge1 = new TGauge(Panel2);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setGeometry(712, 5, 76, 25);

    ListView1 = new QTreeWidget(Panel2);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(1, 32, 788, kLastLineY - 32);
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels(
        {QStringLiteral("Splagiatowany tekst"), QStringLiteral("Link do znalezionego plagiatu")});
    ListView1->setColumnWidth(0, 390);
    ListView1->setColumnWidth(1, 390);
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setFrameShape(QFrame::NoFrame);
    ListView1->header()->setStretchLastSection(false);
    ListView1->setStyleSheet(QStringLiteral(
        "QTreeWidget { background-color: rgb(254, 239, 207); }"
        "QTreeWidget::item { border-right: 1px solid #c0c0c0; border-bottom: 1px solid #c0c0c0; }"
        // The row a right-click picks stays readable.
        "QTreeWidget::item:selected { background-color: rgb(0, 120, 215); color: white; }"));

    Panel1 = new QFrame(Panel2);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(2, kLastLineY, 30, kLastLineHeight);
    Panel1->setFrameShape(QFrame::NoFrame);
    labelplagiatow = new QLabel(QStringLiteral("0"), Panel1);
    labelplagiatow->setObjectName(QStringLiteral("labelplagiatow"));
    labelplagiatow->setGeometry(0, 0, 30, 12);
    labelplagiatow->setAlignment(Qt::AlignCenter);

    Button9 = button(QStringLiteral("Button9"), QStringLiteral("drukuj certyfikat"), 32, kLastLineY,
                     kCertificateButtonWidth, kLastLineHeight);
    Button9->setEnabled(false);
    connect(Button9, &QPushButton::clicked, this, &TKorvex1::Button9Click);

    QFont small(QStringLiteral("Small Fonts"));
    small.setPointSize(7);
    auto radio = [&](const QString &name, const QString &caption, int x) {
        auto *r = new QRadioButton(caption, Panel2);
        r->setObjectName(name);
        r->setFont(small);
        r->setGeometry(x, kLastLineY, kSpeedWidth, kLastLineHeight);
        r->setVisible(false);
        return r;
    };
    // The engines, on the strip's last line after the certificate button (the line beside
    // the site selector has no room left); the speed follows it.
    engineChoice = new QComboBox(Panel2);
    engineChoice->setObjectName(QStringLiteral("engineChoice"));
    engineChoice->setEditable(false);
    engineChoice->addItem(QString(), int(EngineChoice::GoogleAlone));
    engineChoice->addItem(QString(), int(EngineChoice::GoogleAndBing));
    engineChoice->setGeometry(kEngineChoiceLeft, kLastLineY, kEngineChoiceWidth, kLastLineHeight);
    SetEngineChoiceTexts(0);
    {
        const QSettings settings(PreferencesPath(), QSettings::IniFormat);
        const int kept = int(EngineChoiceFromInt(settings.value(kEnginesKey).toInt()));
        engineChoice->setCurrentIndex(engineChoice->findData(kept));
    }
    connect(engineChoice, &QComboBox::activated, this, [this](int) { EngineChoiceChange(); });
    RadioButton1 = radio(QStringLiteral("RadioButton1"), QStringLiteral("15"), kSpeedLeft);
    RadioButton2 = radio(QStringLiteral("RadioButton2"), QStringLiteral("30"), kSpeedLeft + kSpeedWidth);
    RadioButton3 = radio(QStringLiteral("RadioButton3"), QStringLiteral("60"), kSpeedLeft + 2 * kSpeedWidth);
    RadioButton1->setChecked(true);
    // A click handler runs when the user selects the button (and when code selects it
    // through the same path); toggled(true) covers both.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton2Click();
    });
    connect(RadioButton3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton3Click();
    });
    Label31 = label(QStringLiteral("Label31"), QStringLiteral("Szybkość"), kSpeedLeft + 3 * kSpeedWidth + 2,
                    kLastLineY + 2);
    Label31->setFont(small);
    Label31->adjustSize();
    Label31->setVisible(false);
    runClock = label(QStringLiteral("runClock"), QString(), 430, kLastLineY + 1);
    runClock->setFont(small);
    runClock->setVisible(false);
    possibleCount = label(QStringLiteral("possibleCount"), QString(), 700, kLastLineY + 1);
    possibleCount->setFont(small);
    possibleCount->setVisible(false);
}

void TKorvex1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayoutWorkArea();
}

void TKorvex1::LayoutWorkArea()
{
    if (!Panel3)
        return;
    const int w = width();
    const int h = height();
    Panel3->setGeometry(0, 0, w, h);
    Panel2->setGeometry(0, h - kStripHeight, w, kStripHeight);
    ProgressBar1->setGeometry(0, h - kStripHeight - kProgressHeight, w, kProgressHeight);
    // Controls whose right edge follows the strip keep their design distance to it.
    const int grow = w - m_designStripWidth;
    Gauge1->setGeometry(712, 5, std::max(1, 76 + grow), 25);
    ListView1->setGeometry(1, 32, std::max(1, 788 + grow), kLastLineY - 32);
    LayoutStripTexts();

    if (MainMenu1) {
        MainMenu1->setGeometry(0, 0, w, kMenuHeight);
        MainMenu1->raise();
    }
    const int top = MainMenu1 ? kMenuHeight : 0;
    const QRect work(0, top, w, std::max(0, h - kStripHeight - kProgressHeight - top));
    if (m_otherBrowserWidget) {
        m_otherBrowserWidget->setGeometry(m_otherBrowserWidget->x(), m_otherBrowserWidget->y(), 1, 1);
        m_otherBrowserWidget->lower();
    }
    if (m_browserFills) {
        WebBrowser1Widget->setGeometry(work);
        RichEdit1->setGeometry(RichEdit1->x(), RichEdit1->y(), 1, 1);
    } else {
        RichEdit1->setGeometry(work);
        WebBrowser1Widget->setGeometry(WebBrowser1Widget->x(), WebBrowser1Widget->y(), 1, 1);
    }
    if (m_browserFills) {
        RichEdit1->lower();
        WebBrowser1Widget->raise();
    } else {
        WebBrowser1Widget->lower();
        RichEdit1->raise();
    }
    if (Panel4) {
        Panel4->setGeometry(work);
        Panel4->raise();
    }
}

void TKorvex1::SetStripText(QLabel *label, const QString &text)
{
    label->setProperty(kFullTextProperty, text);
    label->setText(text);
    LayoutStripTexts();
}

// The check's clock starts after the last control of the line that shows, and the possible
// matches keep to the strip's right edge. When the line has no room for both, each gets a
// share and shows its text cut with an ellipsis; its tooltip then says it in full.
void TKorvex1::LayoutStripTexts()
{
    if (!runClock || !possibleCount)
        return;
    int left = Button9->geometry().right() + 1;
    for (const QWidget *control : {static_cast<QWidget *>(engineChoice), static_cast<QWidget *>(RadioButton1),
                                   static_cast<QWidget *>(RadioButton2), static_cast<QWidget *>(RadioButton3),
                                   static_cast<QWidget *>(Label31)})
        if (control->isVisibleTo(Panel2))
            left = std::max(left, control->geometry().right() + 1);
    left += 8;
    const int right = Panel2->width() - 4;
    const QString clockFull = runClock->property(kFullTextProperty).toString();
    const QString possibleFull = possibleCount->property(kFullTextProperty).toString();
    // A hidden text takes no room.
    const QString clockText = runClock->isVisibleTo(Panel2) ? clockFull : QString();
    const QString possibleText = possibleCount->isVisibleTo(Panel2) ? possibleFull : QString();
    const QFontMetrics metrics(runClock->font());
    const bool both = !clockText.isEmpty() && !possibleText.isEmpty();
    const int gap = both ? 12 : 0;
    const int room = std::max(0, right - left - gap);
    // A few pixels more than the text's advance: eliding measures it a little wider.
    const auto need = [&](const QString &text) {
        return text.isEmpty() ? 0 : metrics.horizontalAdvance(text) + 6;
    };
    int clockWidth = need(clockText);
    int possibleWidth = need(possibleText);
    if (clockWidth + possibleWidth > room) {
        // The possible matches keep what they need up to half the room; the clock the rest.
        possibleWidth = std::min(possibleWidth, std::max(room / 2, room - clockWidth));
        clockWidth = std::min(clockWidth, room - possibleWidth);
    }
    const int height = metrics.height();
    const int y = kLastLineY + std::max(0, (kLastLineHeight - height) / 2);
    const auto place = [&](QLabel *label, const QString &text, int x, int width) {
        const QString shown =
            width >= need(text) ? text : metrics.elidedText(text, Qt::ElideRight, width - 6);
        label->setText(shown);
        label->setToolTip(shown == text ? QString() : text);
        label->setGeometry(x, y, width, std::min(height, kLastLineHeight));
    };
    place(runClock, clockFull, left, clockWidth);
    place(possibleCount, possibleFull, right - possibleWidth, possibleWidth);
}

void TKorvex1::ShowTextPane()
{
    // The browser keeps its top-left corner and shrinks to one pixel; it is never hidden,
    // so it goes on loading pages and reporting them.
    m_browserFills = false;
    LayoutWorkArea();
}

void TKorvex1::ShowBrowserPane()
{
    m_browserFills = true;
    LayoutWorkArea();
}

void TKorvex1::ShowEngineBrowser(Engine engine)
{
    if (!m_otherBrowserWidget)
        return; // one browser for both
    QWidget *wanted = (engine == Engine::Bing ? BingBrowser : WebBrowser1)->Widget();
    if (wanted == WebBrowser1Widget)
        return;
    m_otherBrowserWidget = WebBrowser1Widget;
    WebBrowser1Widget = wanted;
    LayoutWorkArea();
}

EngineChoice TKorvex1::SelectedEngines() const
{
    return EngineChoiceFromInt(engineChoice->currentData().toInt());
}

void TKorvex1::SetEngineChoiceTexts(int index)
{
    for (int i = 0; i < engineChoice->count(); ++i)
        engineChoice->setItemText(
            i, i18n::EngineChoiceText(index, EngineChoiceFromInt(engineChoice->itemData(i).toInt())));
}

// The choice is the next Start's; a stopped check takes it at once, a running one keeps the
// engines it runs on until it is stopped and started again.
void TKorvex1::EngineChoiceChange()
{
    QSettings settings(PreferencesPath(), QSettings::IniFormat);
    settings.setValue(kEnginesKey, int(SelectedEngines()));
    settings.sync();
    if (!m_run->IsRunning()) {
        m_run->SetEngines(SelectedEngines());
        ShowClock();
    }
}

void TKorvex1::FormCreate()
{
    WebBrowser1->Navigate(HomePage(SiteIndex()));
    ShowTextPane();
    // Centred on the desktop at first show; the frame is added around the client area.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        move(avail.center() - QPoint(kClientWidth / 2, (kClientHeight + kMenuHeight) / 2));
    }
}

void TKorvex1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TKorvex1::FormShow()
{
    setWindowTitle(EditionTitle(CheckBox2));
    if (CheckBox2)
        ComboBox1->setCurrentIndex(1);
    if (SiteIndex() == 1) {
        WebBrowser1->Navigate(HomePage(1));
        ApplyLanguage(1);
        setWindowTitle(EditionTitle(CheckBox2));
    }
    if (!CheckBox2)
        ComboBox1->setCurrentIndex(0);
    // The Polish edition keeps its design captions, but Qt's own texts (the question about an
    // unfinished check comes first) must be Polish too.
    UseQtTranslation(SiteIndex());
    FitCaptions(*this); // the dialog's captions too, in either edition
}

void TKorvex1::Timer4Timer()
{
    // The guard stops a pace that runs without a check, never a check the user has already
    // started (a file opened from the desktop can be started within the guard's third of a
    // second, and the check would then stand still with Stop showing).
    if (!m_run->IsCut())
        Timer3->stop();
    Timer4->stop();
}

int TKorvex1::SiteIndex() const
{
    return std::max(0, ComboBox1->currentIndex());
}

QString TKorvex1::RichEditText() const
{
    return TextWithCrLf(*RichEdit1->document());
}

int TKorvex1::RichEditLineCount() const
{
    if (RichEdit1->document()->isEmpty())
        return 0;
    return int(RichEditText().count(QLatin1String("\r\n"))) + 1;
}
