/*
 * Decides from an export's name how the host must call it and which form class it reads. The names
 * of print and certificate exports come from the modules' own list macros, so an export added
 * there is recognised here without further change.
 */
#include "host/Exports.h"

#include <type_traits>

#include <QSet>

#include "modules/purchase/P71503_KT38716.h"
#include "modules/sales/P71503_KT38716_2.h"

namespace host {

std::optional<CallForm> callForm(const QString& exportName)
{
    // The purchase module's customer print exports.
#define NORVA_PRINT_EXPORT_NAME(exportName, layout) QStringLiteral(#exportName),
    // Each list entry expands to its quoted name and a comma, giving the set's initialiser. The
    // set is built once, on the first call.
    static const QSet<QString> printExports = { NORVA_PURCHASE_PRINT_EXPORTS(NORVA_PRINT_EXPORT_NAME) };
#undef NORVA_PRINT_EXPORT_NAME
    if (exportName == QLatin1String("DBSync"))
        return CallForm::Bind;
    if (exportName == QLatin1String("LibExit"))
        return CallForm::Unbind;
    // The sandbox's workbench library takes the main-form arguments too.
    if (exportName == QLatin1String("Ex_F_Nota_Entrada_Novo") || exportName == QLatin1String("Ex_Workbench")
        || exportName == QLatin1String("Ex_Gerenciador_eDoc"))
        return CallForm::MainForm;
    // The sales module's list: the same two arguments, checked against its declaration.
    if (exportName == QLatin1String("Ex_F_NotasFiscais")) {
        // Stops the build if the two declarations ever differ, since both exports are called
        // through the same argument list.
        static_assert(std::is_same_v<decltype(&Ex_F_NotasFiscais), decltype(&Ex_F_Nota_Entrada_Novo)>);
        return CallForm::MainForm;
    }
    if (printExports.contains(exportName))
        return CallForm::Print;
#define NORVA_CERTIFICATE_EXPORT_NAME(exportName, layout, classe) QStringLiteral(#exportName),
    static const QSet<QString> certificateExports
        = { NORVA_SALES_CERTIFICATE_EXPORTS(NORVA_CERTIFICATE_EXPORT_NAME) };
#undef NORVA_CERTIFICATE_EXPORT_NAME
    if (certificateExports.contains(exportName))
        return CallForm::Certificate;
    // An unknown name gives no value, so callers must test the result before using it.
    return std::nullopt;
}

QString certificateFormClass(const QString& exportName)
{
// Expands to one if per listed export, returning at the first match. Inside the macro, exportName
// means the list's entry, so the function's own argument is reached through the alias exportName_.
#define NORVA_CERTIFICATE_EXPORT_CLASS(exportName, layout, classe)                                           \
    if (exportName_ == QLatin1String(#exportName))                                                           \
        return ClasseCertificado::classe == ClasseCertificado::Inspecao                                      \
            ? QStringLiteral("TF_CertificadoInspecao")                                                       \
            : QStringLiteral("TF_CertificadoInspecaoAvulsa");
    const QString& exportName_ = exportName;
    NORVA_SALES_CERTIFICATE_EXPORTS(NORVA_CERTIFICATE_EXPORT_CLASS)
#undef NORVA_CERTIFICATE_EXPORT_CLASS
    return {};
}

} // namespace host
