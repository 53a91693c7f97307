#include "i18n/texts.h"

#include <algorithm>

namespace i18n {

const char *const kPolishWebAddress = "www.korvex.example/pl";
const char *const kInternationalWebAddress = "www.korvex.example";
const char *const kProductWebSiteName = "Korvex.example";

namespace {

int Clamp(int index)
{
    return std::clamp(index, 0, kIndexCount - 1);
}

// systemName of index 0 is the product web-site name (filled in by CaptionsFor).
constexpr Captions kPolish = {
    "Start", "Stop", "Wczytaj tekst z pliku", "Zapisz wyniki", "Czysc", "Splagiatowany tekst",
    "Link do znalezionego plagiatu", "drukuj certyfikat", "Zostalo zdań", "% Plagiatu", "Szybkość",
    "Wklej",
    "CERTIFICATE", "Korvex ", "Nazwa pracy", "Sprawdzono systemem", nullptr, "Ilość zdań:",
    "Ilość znaków:", "Ilość plagiatu:", "Certyfikat nadany w dniu:",
    "Korvex", "Wpisz tytuł pracy", "Imię i nazwisko "};

constexpr Captions kEnglish = {
    "Start", "Stop", "Load text from file", "Save results", "Clear", "Plagiarized text",
    "Link to plagiarism found", "print this certificate", "Remaining", "% Plagiarized", "Speed",
    "Paste",
    "CERTIFICATE", "Korvex ", "Name of the dissertation", "Checked by", "Korvex",
    "Number of sentences:", "Number of characters:", "Number of plagiarism:",
    "Certificate of Compliance issued on:",
    "Korvex", "Enter a title", "Name"};

constexpr Captions kGerman = {
    "Starten", "Stopp", "Legen Sie Text aus Datei", "notieren Sie die Ergebnisse", "Reinigen",
    "Plagiate Text", "Link-Plagiat gefunden", "drucken dieses Zertifikat", "Satz wurde",
    "% Plagiat", "Schnelligkeit", "Paste",
    "ZERTIFIKAT", "Korvex ", "Name der Dissertation", "System geprüft", "Korvex",
    "Anzahl der Sätze:", "Anzahl der Zeichen:", "Anzahl der Plagiate:", "Zertifikat ausgestellt am:",
    "Korvex", "Geben Sie einen Titel", "Name"};

constexpr Captions kItalian = {
    "Inizio", "Stop", "Caricare testo da file", "Salva i risultati", "Cancellare", "Testo plagiato",
    "Link al plagio trovato", "stampare il certificato", "e di parere", "% Plagio", "Velocita",
    "Incollare",
    "CERTIFICATO", "Korvex ", "Nome della tesi", "Sistema controllato", "Korvex", "Numero di frasi:",
    "Numero di caratteri:", "Numero di plagio:", "Certificato di conformita rilasciato su:",
    "Korvex", "Inserire un titolo", "Nome"};

constexpr Captions kFrench = {
    "Commencer", "Stop", "Charger le texte a partir du fichier", "Enregistrer les résultats",
    "Effacer", "Texte plagié", "Lien vers le plagiat trouvé", "imprimer ce certificat", "Est d avis",
    "% plagiat", "accélérer", "Coller",
    "CERTIFICAT", "Korvex ", "Nom de la these", "Systeme vérifié", "Korvex",
    "Nombre de condamnations:", "Nombre de caracteres:", "Nombre de plagiat:",
    "Certificat de conformité délivré sur:",
    "Korvex", "Saisissez un titre", "Nom"};

constexpr Captions kSpanish = {
    "Comenzar", "Detener", "Cargar texto desde un archivo", "Guardar los resultados", "Borrar",
    "Texto plagiado", "Enlace a plagio encontrado", "imprimir este certificado", "Ha sido",
    "% Plagio", "acelerar", "Pegar",
    "CERTIFICADO", "Korvex ", "Nombre de la tesis", "Sistema comprobado", "Korvex",
    "Número de sentencias:", "Número de caracteres:", "Número de plagio:",
    "Certificado de Conformidad emitido el:",
    "Korvex", "Introduzca cargo", "Nombre"};

const Captions *const kCaptions[kIndexCount] = {&kPolish, &kEnglish, &kGerman, &kItalian,
                                                &kEnglish, &kFrench, &kSpanish};

const Positions kPositions[kIndexCount] = {
    {344, 432, 456, 464, 272, 248, std::nullopt, std::nullopt, std::nullopt, false},
    {248, 432, 432, 432, 230, 225, 238, 305, std::nullopt, true},
    {248, 432, 432, 432, 230, 245, 238, 305, std::nullopt, true},
    {248, 432, 432, 432, 260, 275, 238, 305, 632, true},
    {248, 432, 432, 432, 230, 225, 238, 305, std::nullopt, true},
    {228, 432, 432, 432, 270, 275, 238, 305, std::nullopt, true},
    {248, 432, 432, 432, 260, 275, 238, 305, std::nullopt, true},
};

const char *const kWaitingTitles[kIndexCount] = {
    "Proszę czekać, analizowanie tekstu może trwać do kilku minut",
    "Please wait, analyzing the text may take a few minutes",
    "Bitte warten Sie, die Analyse der Text kann einige Minuten in Anspruch nehmen",
    "Attendere prego, analizzando il testo puo richiedere alcuni minuti",
    "Please wait, analyzing the text may take a few minutes",
    "S il vous plaît patienter, analyse le texte peut prendre quelques minutes",
    "Por favor espere, analizar el texto puede tardar unos minutos",
};

const char *const kSaveConfirmations[kIndexCount] = {
    "Zapisano jako plagiat.csv", "Written as plagiat.csv",   "Geschrieben plagiat.csv",
    "Scritto come plagiat.csv",  "Written as plagiat.csv",   "écrite comme plagiat.csv",
    "Escrito como plagiat.csv",
};

const char *const kQuestions[kIndexCount] = {
    "Zapisano certyfikat otworzyć go teraz ?",
    "Saved the file, open it now ?",
    "Die Datei gespeichert ist, öffnen Sie nun ?",
    "Salvato il file, aprirlo ora ?",
    "Saved the file, open it now  ?",
    "Enregistré le fichier, ouvrez-le maintenant ?",
    "Guardado el archivo, abrirlo ahora ?",
};

const char *const kQuestionCaptions[kIndexCount] = {
    "Certyfikat", "certificate", "Zertifikat", "certificato", "certificate", "Certificat", "Certificado",
};

const char *const kWriteErrors[kIndexCount] = {
    "Bład w zapisie screena...", "Write error...", "Schreibfehler...", "errore di scrittura...",
    "Write error...", "erreur d ecriture...", "error de escritura...",
};

} // namespace

QString Text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

const Captions &CaptionsFor(int index)
{
    static const Captions polish = [] {
        Captions c = kPolish;
        c.systemName = kProductWebSiteName;
        return c;
    }();
    const int i = Clamp(index);
    return i == 0 ? polish : *kCaptions[i];
}

const Positions &PositionsFor(int index)
{
    return kPositions[Clamp(index)];
}

QString WindowTitle(int index)
{
    switch (Clamp(index)) {
    case 0:
        return Text("Program Korvex - ") + Text(kPolishWebAddress);
    case 1:
        return Text("Korvex software " KORVEX_VERSION " - ") + Text(kInternationalWebAddress);
    default:
        return Text("Korvex " KORVEX_VERSION " - ") + Text(kInternationalWebAddress);
    }
}

QString WaitingTitle(int index)
{
    return Text(kWaitingTitles[Clamp(index)]);
}

QString SaveConfirmation(int index)
{
    return Text(kSaveConfirmations[Clamp(index)]);
}

QString CertificateQuestion(int index)
{
    return Text(kQuestions[Clamp(index)]);
}

QString CertificateQuestionCaption(int index)
{
    return Text(kQuestionCaptions[Clamp(index)]);
}

QString CertificateWriteError(int index)
{
    return Text(kWriteErrors[Clamp(index)]);
}

} // namespace i18n
