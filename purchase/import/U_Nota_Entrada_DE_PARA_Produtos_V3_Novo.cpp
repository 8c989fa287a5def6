#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include "platform/core/ModuleError.h"
#include "platform/xml/Document.h"

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;

namespace {

// The party's CNPJ, or its CPF when the CNPJ is empty.
QString documentoParte(const xml::Node& parte)
{
    const QString cnpj = parte.childText(QStringLiteral("CNPJ"));
    return cnpj.isEmpty() ? parte.childText(QStringLiteral("CPF")) : cnpj;
}

} // namespace

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(ui::Component* AOwner)
    : ui::Form(AOwner, QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"))
{
    SetCaption(QStringLiteral("Importação de XML CTe 3.00 e NFe 4.00"));
    SetPosition(ui::poScreenCenter);
    pnlCabecalho.SetAlign(ui::alTop);
    edt_DataEmi.SetBounds(8, 8, 120, 22);
    edt_Data.SetBounds(136, 8, 120, 22);
    edt_CategoriaEntrada.SetBounds(264, 8, 80, 22);
    DoCreate();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ExecutaWS(const QString& sEspecie)
{
    XMLDocument1.SetActive(true);
    const bool nfe = sEspecie == QLatin1String("NFE");
    const QString processo = nfe ? QStringLiteral("nfeProc") : QStringLiteral("cteProc");
    xml::Document documento;
    try {
        documento = xml::Document::parse(XMLDocument1.texto());
    } catch (const xml::Error& erro) {
        throw core::ModuleError(erro.text());
    }
    if (documento.rootName() != processo)
        throw core::ModuleError(QStringLiteral("O XML não é um documento ") + processo + QLatin1Char('.'));
    const xml::Node info
        = documento.root().child(nfe ? QStringLiteral("NFe/infNFe") : QStringLiteral("CTe/infCte"));
    CNPJDestinatario = documentoParte(info.child(QStringLiteral("dest")));
    CNPJEmitente = nfe ? documentoParte(info.child(QStringLiteral("emit")))
                       : info.childText(QStringLiteral("emit/CNPJ"));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::HabilitaDesabilitaImpostoEntradaAutomatico()
{
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CarregaDadosNotaFiscal()
{
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_CategoriaEntradaExit(ui::Component*)
{
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::B_GravaClick(ui::Component*)
{
    throw core::ModuleError(
        QStringLiteral("A gravação da nota pelo mapeamento de produtos não está disponível."));
}
