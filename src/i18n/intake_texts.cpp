#include "i18n/intake_texts.h"

#include "i18n/texts.h"

#include <algorithm>

namespace i18n {

namespace {

const char *const kMissing[kIndexCount] = {
    "Nie udało się przekształcić dokumentu „%1” w tekst: LibreOffice nie jest zainstalowany. "
    "Aby wczytywać pliki Worda i OpenDocument, zainstaluj pakiet libreoffice-writer-nogui "
    "(na przykład: sudo apt install libreoffice-writer-nogui) i wczytaj dokument ponownie.",

    "The document “%1” could not be converted to text: LibreOffice is not installed. "
    "To read Word and OpenDocument files, install the package libreoffice-writer-nogui "
    "(for example: sudo apt install libreoffice-writer-nogui) and load the document again.",

    "Das Dokument „%1“ konnte nicht in Text umgewandelt werden: LibreOffice ist nicht installiert. "
    "Um Word- und OpenDocument-Dateien zu lesen, installieren Sie das Paket libreoffice-writer-nogui "
    "(zum Beispiel: sudo apt install libreoffice-writer-nogui) und laden Sie das Dokument erneut.",

    "Impossibile convertire in testo il documento «%1»: LibreOffice non è installato. "
    "Per leggere i file Word e OpenDocument, installa il pacchetto libreoffice-writer-nogui "
    "(ad esempio: sudo apt install libreoffice-writer-nogui) e carica di nuovo il documento.",

    "The document “%1” could not be converted to text: LibreOffice is not installed. "
    "To read Word and OpenDocument files, install the package libreoffice-writer-nogui "
    "(for example: sudo apt install libreoffice-writer-nogui) and load the document again.",

    "Le document « %1 » n'a pas pu être converti en texte : LibreOffice n'est pas installé. "
    "Pour lire les fichiers Word et OpenDocument, installez le paquet libreoffice-writer-nogui "
    "(par exemple : sudo apt install libreoffice-writer-nogui), puis chargez à nouveau le document.",

    "No se ha podido convertir el documento «%1» en texto: LibreOffice no está instalado. "
    "Para leer archivos de Word y OpenDocument, instale el paquete libreoffice-writer-nogui "
    "(por ejemplo: sudo apt install libreoffice-writer-nogui) y vuelva a cargar el documento.",
};

const char *const kFailed[kIndexCount] = {
    "Nie udało się przekształcić dokumentu „%1” w tekst: LibreOffice nie zdołał go odczytać. "
    "Sprawdź, czy plik otwiera się w programie LibreOffice Writer i czy zainstalowany jest pakiet "
    "libreoffice-writer-nogui, a następnie wczytaj dokument ponownie.",

    "The document “%1” could not be converted to text: LibreOffice could not read it. "
    "Check that the file opens in LibreOffice Writer and that the package libreoffice-writer-nogui "
    "is installed, then load the document again.",

    "Das Dokument „%1“ konnte nicht in Text umgewandelt werden: LibreOffice konnte es nicht lesen. "
    "Prüfen Sie, ob sich die Datei in LibreOffice Writer öffnen lässt und ob das Paket "
    "libreoffice-writer-nogui installiert ist, und laden Sie das Dokument dann erneut.",

    "Impossibile convertire in testo il documento «%1»: LibreOffice non è riuscito a leggerlo. "
    "Verifica che il file si apra in LibreOffice Writer e che il pacchetto libreoffice-writer-nogui "
    "sia installato, poi carica di nuovo il documento.",

    "The document “%1” could not be converted to text: LibreOffice could not read it. "
    "Check that the file opens in LibreOffice Writer and that the package libreoffice-writer-nogui "
    "is installed, then load the document again.",

    "Le document « %1 » n'a pas pu être converti en texte : LibreOffice n'a pas réussi à le lire. "
    "Vérifiez que le fichier s'ouvre dans LibreOffice Writer et que le paquet libreoffice-writer-nogui "
    "est installé, puis chargez à nouveau le document.",

    "No se ha podido convertir el documento «%1» en texto: LibreOffice no ha conseguido leerlo. "
    "Compruebe que el archivo se abre en LibreOffice Writer y que el paquete libreoffice-writer-nogui "
    "está instalado, y vuelva a cargar el documento.",
};

const char *const kConverting[kIndexCount] = {
    "Przekształcanie dokumentu „%1” w tekst (LibreOffice)…",
    "Converting “%1” to text with LibreOffice…",
    "„%1“ wird mit LibreOffice in Text umgewandelt…",
    "Conversione di «%1» in testo con LibreOffice…",
    "Converting “%1” to text with LibreOffice…",
    "Conversion de « %1 » en texte avec LibreOffice…",
    "Convirtiendo «%1» en texto con LibreOffice…",
};

const char *const kReading[kIndexCount] = {
    "Wczytywanie pliku „%1”…", "Loading “%1”…",      "„%1“ wird geladen…",   "Caricamento di «%1»…",
    "Loading “%1”…",           "Chargement de « %1 »…", "Cargando «%1»…",
};

const char *const kCancel[kIndexCount] = {
    "Anuluj", "Cancel", "Abbrechen", "Annulla", "Cancel", "Annuler", "Cancelar",
};

const char *const kPdfEncrypted[kIndexCount] = {
    "Nie można odczytać pliku „%1”: ten PDF jest zabezpieczony hasłem. Zapisz go bez hasła "
    "(na przykład drukując go do nowego pliku PDF) i wczytaj ponownie.",

    "“%1” cannot be read: this PDF is protected by a password. Save it without the password "
    "(for example by printing it to a new PDF file) and load it again.",

    "„%1“ kann nicht gelesen werden: Dieses PDF ist mit einem Passwort geschützt. Speichern Sie es "
    "ohne Passwort (zum Beispiel, indem Sie es in eine neue PDF-Datei drucken) und laden Sie es erneut.",

    "Impossibile leggere «%1»: questo PDF è protetto da una password. Salvalo senza password "
    "(ad esempio stampandolo in un nuovo file PDF) e caricalo di nuovo.",

    "“%1” cannot be read: this PDF is protected by a password. Save it without the password "
    "(for example by printing it to a new PDF file) and load it again.",

    "Impossible de lire « %1 » : ce PDF est protégé par un mot de passe. Enregistrez-le sans mot de passe "
    "(par exemple en l'imprimant dans un nouveau fichier PDF), puis chargez-le à nouveau.",

    "No se puede leer «%1»: este PDF está protegido con contraseña. Guárdelo sin contraseña "
    "(por ejemplo, imprimiéndolo en un nuevo archivo PDF) y vuelva a cargarlo.",
};

const char *const kPdfWithoutText[kIndexCount] = {
    "Plik „%1” nie zawiera tekstu, tylko obrazy stron (skan). Korvex potrzebuje pliku PDF z tekstem: "
    "wczytaj PDF utworzony z oryginalnego dokumentu albo najpierw przepuść skan przez rozpoznawanie "
    "tekstu (OCR).",

    "“%1” holds no text, only pictures of its pages (a scan). Korvex needs a PDF with text: load the "
    "PDF made from the original document, or run the scan through text recognition (OCR) first.",

    "„%1“ enthält keinen Text, nur Bilder der Seiten (einen Scan). Korvex braucht ein PDF mit Text: "
    "Laden Sie das aus dem Originaldokument erstellte PDF, oder lassen Sie den Scan zuerst durch eine "
    "Texterkennung (OCR) laufen.",

    "«%1» non contiene testo, solo immagini delle pagine (una scansione). Korvex ha bisogno di un PDF "
    "con testo: carica il PDF creato dal documento originale, oppure passa prima la scansione al "
    "riconoscimento del testo (OCR).",

    "“%1” holds no text, only pictures of its pages (a scan). Korvex needs a PDF with text: load the "
    "PDF made from the original document, or run the scan through text recognition (OCR) first.",

    "« %1 » ne contient pas de texte, seulement des images de ses pages (un scan). Korvex a besoin "
    "d'un PDF contenant du texte : chargez le PDF créé à partir du document d'origine, ou passez "
    "d'abord le scan dans une reconnaissance de texte (OCR).",

    "«%1» no contiene texto, solo imágenes de sus páginas (un escaneo). Korvex necesita un PDF con "
    "texto: cargue el PDF creado a partir del documento original o pase antes el escaneo por un "
    "reconocimiento de texto (OCR).",
};

const char *const kPdfDamaged[kIndexCount] = {
    "Nie można odczytać pliku „%1”: plik PDF jest uszkodzony lub niekompletny. Zapisz lub pobierz "
    "go ponownie i wczytaj nowy plik.",

    "“%1” cannot be read: the PDF file is damaged or incomplete. Save or download it again and load "
    "the new file.",

    "„%1“ kann nicht gelesen werden: Die PDF-Datei ist beschädigt oder unvollständig. Speichern Sie "
    "sie erneut oder laden Sie sie erneut herunter, und laden Sie dann die neue Datei.",

    "Impossibile leggere «%1»: il file PDF è danneggiato o incompleto. Salvalo o scaricalo di nuovo "
    "e carica il nuovo file.",

    "“%1” cannot be read: the PDF file is damaged or incomplete. Save or download it again and load "
    "the new file.",

    "Impossible de lire « %1 » : le fichier PDF est endommagé ou incomplet. Enregistrez-le ou "
    "téléchargez-le à nouveau, puis chargez le nouveau fichier.",

    "No se puede leer «%1»: el archivo PDF está dañado o incompleto. Guárdelo o descárguelo de nuevo "
    "y cargue el nuevo archivo.",
};

const char *const kPdfNotWords[kIndexCount] = {
    "Plik „%1” nie zawiera tekstu, który da się odczytać jako słowa: jego czcionki nie mówią, jakie "
    "litery przedstawiają, albo litery są rozstawione pojedynczo (warstwa tekstu skanu). Sprawdzenie "
    "takiego tekstu niczego by nie znalazło. Wczytaj PDF utworzony z oryginalnego dokumentu albo "
    "przepuść skan ponownie przez rozpoznawanie tekstu (OCR).",

    "“%1” holds no text that can be read as words: its fonts do not tell which letters they show, or "
    "its letters stand apart one by one (the text layer of a scan). A check of such text could find "
    "nothing. Load the PDF made from the original document, or run the scan through text recognition "
    "(OCR) again.",

    "„%1“ enthält keinen Text, der sich als Wörter lesen lässt: Seine Schriften verraten nicht, welche "
    "Buchstaben sie zeigen, oder die Buchstaben stehen einzeln auseinander (die Textebene eines Scans). "
    "Eine Prüfung dieses Textes könnte nichts finden. Laden Sie das aus dem Originaldokument erstellte "
    "PDF, oder lassen Sie den Scan erneut durch eine Texterkennung (OCR) laufen.",

    "«%1» non contiene testo leggibile come parole: i suoi caratteri non dicono quali lettere mostrano, "
    "oppure le lettere stanno separate una per una (il livello di testo di una scansione). Un controllo "
    "di questo testo non troverebbe nulla. Carica il PDF creato dal documento originale, oppure passa di "
    "nuovo la scansione al riconoscimento del testo (OCR).",

    "“%1” holds no text that can be read as words: its fonts do not tell which letters they show, or "
    "its letters stand apart one by one (the text layer of a scan). A check of such text could find "
    "nothing. Load the PDF made from the original document, or run the scan through text recognition "
    "(OCR) again.",

    "« %1 » ne contient aucun texte lisible en mots : ses polices ne disent pas quelles lettres elles "
    "montrent, ou ses lettres sont espacées une à une (la couche de texte d'un scan). Une vérification "
    "de ce texte ne trouverait rien. Chargez le PDF créé à partir du document d'origine, ou repassez le "
    "scan dans une reconnaissance de texte (OCR).",

    "«%1» no contiene texto que pueda leerse como palabras: sus fuentes no dicen qué letras muestran, o "
    "sus letras están separadas una a una (la capa de texto de un escaneo). Una comprobación de ese "
    "texto no encontraría nada. Cargue el PDF creado a partir del documento original o vuelva a pasar "
    "el escaneo por un reconocimiento de texto (OCR).",
};

const char *const kPdfPagesLeftOut[kIndexCount] = {
    "Z pliku „%1” wczytano tylko strony, których tekst da się odczytać jako słowa. Pominięte strony: "
    "%2.",

    "Only the pages of “%1” whose text can be read as words were loaded. Pages left out: %2.",

    "Von „%1“ wurden nur die Seiten geladen, deren Text sich als Wörter lesen lässt. Ausgelassene "
    "Seiten: %2.",

    "Di «%1» sono state caricate solo le pagine il cui testo è leggibile come parole. Pagine escluse: "
    "%2.",

    "Only the pages of “%1” whose text can be read as words were loaded. Pages left out: %2.",

    "Seules les pages de « %1 » dont le texte est lisible en mots ont été chargées. Pages omises : %2.",

    "Solo se cargaron las páginas de «%1» cuyo texto puede leerse como palabras. Páginas omitidas: %2.",
};

const char *const kReadingPages[kIndexCount] = {
    "Wczytywanie pliku „%1”: strona %2 z %3…",
    "Loading “%1”: page %2 of %3…",
    "„%1“ wird geladen: Seite %2 von %3…",
    "Caricamento di «%1»: pagina %2 di %3…",
    "Loading “%1”: page %2 of %3…",
    "Chargement de « %1 » : page %2 sur %3…",
    "Cargando «%1»: página %2 de %3…",
};

const char *const kJoinLines[kIndexCount] = {
    "Połącz zawinięte wiersze", "Join wrapped lines", "Umbrochene Zeilen verbinden",
    "Unisci le righe spezzate", "Join wrapped lines", "Joindre les lignes coupées",
    "Unir las líneas cortadas",
};

QString Pick(const char *const (&table)[kIndexCount], int index)
{
    return Text(table[std::clamp(index, 0, kIndexCount - 1)]);
}

} // namespace

QString ConvertingDocument(int index, const QString &fileName)
{
    return Pick(kConverting, index).arg(fileName);
}

QString ReadingDocument(int index, const QString &fileName)
{
    return Pick(kReading, index).arg(fileName);
}

QString CancelLoading(int index)
{
    return Pick(kCancel, index);
}

QString ConverterMissing(int index, const QString &fileName)
{
    return Pick(kMissing, index).arg(fileName);
}

QString ConversionFailed(int index, const QString &fileName)
{
    return Pick(kFailed, index).arg(fileName);
}

QString PdfEncrypted(int index, const QString &fileName)
{
    return Pick(kPdfEncrypted, index).arg(fileName);
}

QString PdfWithoutText(int index, const QString &fileName)
{
    return Pick(kPdfWithoutText, index).arg(fileName);
}

QString PdfDamaged(int index, const QString &fileName)
{
    return Pick(kPdfDamaged, index).arg(fileName);
}

QString PdfNotWords(int index, const QString &fileName)
{
    return Pick(kPdfNotWords, index).arg(fileName);
}

// Runs of pages as ranges: "2, 5–7, 9".
QString PdfPagesLeftOut(int index, const QString &fileName, const QList<int> &pages)
{
    QStringList parts;
    for (qsizetype i = 0; i < pages.size();) {
        qsizetype j = i;
        while (j + 1 < pages.size() && pages[j + 1] == pages[j] + 1)
            ++j;
        parts.append(j > i + 1 ? QString::number(pages[i]) + QChar(0x2013) + QString::number(pages[j])
                               : QString::number(pages[i]));
        if (j == i + 1)
            parts.append(QString::number(pages[j]));
        i = j + 1;
    }
    return Pick(kPdfPagesLeftOut, index).arg(fileName, parts.join(QStringLiteral(", ")));
}

QString ReadingPdfPages(int index, const QString &fileName, int done, int total)
{
    return Pick(kReadingPages, index).arg(fileName, QString::number(done), QString::number(total));
}

QString JoinWrappedLinesCaption(int index)
{
    return Pick(kJoinLines, index);
}

} // namespace i18n
