// The PIX key blocks of the Itaú, Bradesco CNAB 240, Sofisa and Banrisul tabs, all bound to the one
// record's key type and key: the key's length by its type, what may be typed, the checks on
// leaving it, Banrisul's bank-account lock and its checks before a save.

#include "framework/DetailGridComum.h"
#include "payables/modality/ChavePix.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {

// The blocks: the key-type radio and the key entry.
constexpr std::pair<const char*, const char*> kBlocosPix[] = {
    { "cxTipoChave", "memoChave" },
    { "cxDBRG_tipo_chave_pix", "DBM_chave_pix" },
    { "ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix" },
    { "ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix" },
};

const char* chaveDoTipo(const QString& radio)
{
    for (const auto& [tipo, chave] : kBlocosPix)
        if (radio == QLatin1String(tipo))
            return chave;
    return nullptr;
}

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::ligaPix()
{
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    for (const auto& [tipo, chave] : kBlocosPix) {
        find<ui::Control>(QLatin1String(tipo))->OnClick = ui::bind(this, &Self::TipoChavePixClick);
        auto* entrada = find<ui::Control>(QLatin1String(chave));
        entrada->OnKeyPress = ui::bind(this, &Self::ChavePixKeyPress);
        entrada->OnExit = ui::bind(this, &Self::ChavePixExit);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoChavePixClick(ui::Component* Sender)
{
    const char* chave = chaveDoTipo(Sender->Name());
    const QString tipo = valor("TIPO_CHAVE").toString();
    find<ui::DBEdit>(QLatin1String(chave))->SetMaxLength(modalidade::pix::limiteChave(tipo));
    // Itaú's key belongs to the type it was typed for: the clerk's change of type empties it (every
    // block follows the record's type, so the radio also moves when another block or a preset sets it).
    if (Sender->Name() == QLatin1String("cxTipoChave") && static_cast<ui::Control*>(Sender)->Focused()
        && detailgrid::EmEdicao(modalidade()))
        poe("CHAVE_PIX", QVariant());
    if (Sender->Name() == QLatin1String("ckb_Banrisul_tipo_chave_pix"))
        ckb_Banrisul_tipo_chave_pixClick(Sender);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ChavePixKeyPress(ui::Component* Sender, QChar& Key)
{
    if (Key == QChar(8))
        return;
    auto* entrada = static_cast<ui::DBEdit*>(Sender);
    const QString atual = entrada->Text();
    const auto novo = modalidade::pix::digita(valor("TIPO_CHAVE").toString(), atual, Key);
    if (!novo) {
        Key = QChar();
        return;
    }
    // The "+55" goes in front of the phone's first digit; the digit typed follows at the end.
    if (novo->size() > atual.size() + 1)
        entrada->SetText(novo->left(novo->size() - 1));
}

std::optional<QString> TF_Titulo_Pagar_Detalhe_Modalidade::erroChavePix() const
{
    return modalidade::pix::erroChave(valor("TIPO_CHAVE").toString(), valor("CHAVE_PIX").toString());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ChavePixExit(ui::Component*)
{
    if (!detailgrid::EmEdicao(modalidade()))
        return;
    const QString tipo = valor("TIPO_CHAVE").toString();
    const QString chave = valor("CHAVE_PIX").toString();
    if (const auto erro = erroChavePix()) {
        ui::MessageDlg(*erro, ui::mtError, ui::mbOK);
        throw ui::Abort();
    }
    if (!chave.isEmpty())
        poe("CHAVE_PIX", modalidade::pix::normaliza(tipo, chave));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ckb_Banrisul_tipo_chave_pixClick(ui::Component*)
{
    auto* radio = find<ui::RadioGroup>(QStringLiteral("ckb_Banrisul_tipo_chave_pix"));
    const QString tipo = valor("TIPO_CHAVE").toString().trimmed();
    // A key of bank details, or none, pays into the account typed.
    const bool conta = !radio->Enabled() || tipo.isEmpty() || tipo == QLatin1String("05");
    for (const char* e : { "edtBanrisulBancoFornecedor", "dbAgFornBanrisul", "dbDigAgFornBanrisul",
             "dbCcFornBanrisul", "dbDigCcFornBanrisul" })
        editavel(e, conta);
    ativa("btnBanrisulBancoFornecedor", conta);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::checaPixBanrisul()
{
    if (valor("CODIGO_BANCO_MODALIDADE").toInt() != 41)
        return;
    const QString c = codigo();
    const QString tipo = valor("TIPO_CHAVE").toString().trimmed();
    QString erro;
    if (valor("CODIGO_COMPENSACAO").toString().trimmed() == QLatin1String("009") && c != QLatin1String("45"))
        erro = QStringLiteral(
            "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
    else if (c == QLatin1String("45") && tipo.isEmpty())
        erro = QStringLiteral(
            "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo "
            "\"Tipo PIX\" prenchido! Por favor verifique");
    else if (c == QLatin1String("45") && tipo != QLatin1String("05")
        && valor("CHAVE_PIX").toString().trimmed().isEmpty())
        erro = QStringLiteral(
            "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo "
            "\"CHAVE PIX\" prenchido! Por favor verifique");
    if (erro.isEmpty())
        return;
    ui::application().MessageBox(
        erro, QStringLiteral(".:: Opção Não Disponível ::."), ui::MB_OK | ui::MB_ICONINFORMATION);
    throw ui::Abort();
}
