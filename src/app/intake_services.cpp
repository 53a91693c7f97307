#include "app/real_services.h"
#include "app/file_chooser.h"
#include "intake/libreoffice_converter.h"

void FillDefaultIntakeServices(KorvexServices &services)
{
    if (!services.converter)
        services.converter = std::make_shared<LibreOfficeConverter>();
    if (!services.fileChooser)
        services.fileChooser = std::make_shared<QtFileChooser>();
    if (!services.saveChooser)
        services.saveChooser = std::make_shared<QtSaveChooser>();
}
