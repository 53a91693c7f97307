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

} // namespace i18n
