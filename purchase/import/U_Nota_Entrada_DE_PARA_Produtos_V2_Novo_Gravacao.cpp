// The second-generation save: the dates and category checked, then in one transaction the lines
// checked, the distribution taken from the orders and checked, the titles against the document,
// the partner, the invoice with its items, mapping memory, cost rows, delivered orders, titles,
// related documents and text; after the commit the list shows the invoice and the detail form opens
// it. A refusal or an error inside rolls everything back and is told once, as "Importação não
// realizada!", two line breaks and its cause.

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchase/import/CamposMapeamento.h"
#include "purchase/import/ConsultaPorChaves.h"
#include "purchase/import/LinhasEmOrdem.h"
#include "purchase/import/ParametroLiteral.h"
#include "purchase/import/RegrasLinhaMapeamento.h"
#include "purchase/import/RolagemSuspensa.h"
#include "purchase/import/TextoAparado.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"

namespace {

using text::Decimal;

db::Database& base()
{
    return db::Database::byName(QString::fromLatin1(kDataBase));
}

QString texto(const db::Dataset& d, const char* nome)
{
    return mapeamento::aparado(mapeamento::campo(d, nome)->AsString());
}

QString textoErro(const std::exception& erro)
{
    if (const auto* m = dynamic_cast<const core::ModuleError*>(&erro))
        return m->text();
    return QString::fromUtf8(erro.what());
}

// A refusal inside the transaction: its text becomes the cause the trap tells.
[[noreturn]] void recusa(const QString& texto)
{
    throw core::ModuleError(texto);
}

// The trap's text: what the save says, two line breaks and the cause.
QString naoRealizada(const QString& causa)
{
    return QStringLiteral("Importação não realizada!\r\r") + causa;
}

} // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::B_GravaClick(ui::Component*)
{
    if (NotaJaGravada())
        return;
    // A document whose partner was not found loaded no titles and checks no PARA value.
    if (!m_parceiroEncontrado)
        informaEInterrompe(QStringLiteral("Entidade não cadastrada"), QStringLiteral("Importação XML"));
    aceitaCategoria();
    ConfereDatasECategoria(mensagem(QString()));

    // The save is one transaction of its own: one left open by someone else is neither joined nor
    // ended, so nothing of theirs is committed or lost with the invoice.
    if (base().InTransaction())
        throw core::ModuleError(naoRealizada(QStringLiteral(
            "Existe uma transação aberta na conexão; a nota não foi gravada. Tente novamente.")));
    double nota = 0;
    try {
        db::Transaction transacao(base());
        const ReferenciasUmaVez referencias(*this);
        nota = gravaSegundaGeracao();
        transacao.commit();
    } catch (const ui::Abort&) {
        // A check that showed its own box; the guard has rolled back.
        vNotaImportadaXML = false;
        throw;
    } catch (const std::exception& erro) {
        vNotaImportadaXML = false;
        throw core::ModuleError(naoRealizada(textoErro(erro)));
    }
    m_notaGravada = nota;
    entregaNota(nota);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::aceitaCategoria()
{
    const double categoria = ConverteTextoNumero(edt_CategoriaEntrada.Text().trimmed(), 0);
    if (categoria != 0)
        SeqCategoriaEntrada = categoria;
    geraCustoMedio = false;
}

double TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::gravaSegundaGeracao()
{
    for (db::Dataset* d :
        { static_cast<db::Dataset*>(&RxMemoryData), static_cast<db::Dataset*>(&RxMDistribuicaoCusto) })
        if (d->State() == db::DataSetState::Edit || d->State() == db::DataSetState::Insert)
            d->Post();
    confereLinhasSegundaGeracao();
    // The distribution by cost rows or by requests follows the orders listed now.
    verificaOrdemCompraDireta();
    GeraDistribuicaoCustoOrdens();
    copiaDistribuicao();
    confereAplicacaoDiretaSegundaGeracao();
    confereTitulosSegundaGeracao();
    defineParceiro();

    const double nota = ProximoSequencial(QStringLiteral("NORVA_MAT.SQ_NOTA_ENTRADA"));
    RxMemoryData.SortOnFields(QStringLiteral("ProdutoPara"));
    insereCabecalho(nota);
    verificaOrdemCompraDireta();
    GravaMemoriaFornecedor();
    confereQuantidadesSegundaGeracao();
    const mapeamento::Agrupamento agrupamento = AgrupaItens();
    GravaMemoriaDePara(agrupamento.linhas);
    GravaItens(nota, agrupamento.itens);
    gravaAposItens(nota);
    GravaXMLNotaEntrada(nota);
    return nota;
}

// Every line whose quantity is summed mapped, of the right CFOP direction and a CFOP of four
// digits; a line that only sets its material's quantity names its material too, since the item it
// joins is the material's.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::confereLinhasSegundaGeracao()
{
    db::MemoryDataset& d = RxMemoryData;
    d.DisableControls();
    struct Reabilita {
        db::Dataset& d;
        ~Reabilita() { d.EnableControls(); }
    } reabilita { d };
    const mapeamento::RolagemSuspensa rolagem(d);
    db::Field* const para = mapeamento::campo(d, "ProdutoPara");
    db::Field* const agrupar = mapeamento::campo(d, "AgruparMaterial");
    // The walk tells the material order from the texts it reads, and starts again sorted at a line
    // out of order; a refusal is made where the sorted walk makes it.
    mapeamento::OrdemDasLinhas ordem(d, "ProdutoPara", "AgruparMaterial");
    const auto confere = [&] {
        for (d.First(); !d.Eof(); d.Next()) {
            const QString marca = agrupar->AsString();
            if (!ordem.segue(para->AsString(), marca))
                return false;
            const bool soMaterial = mapeamento::aparado(marca) == QLatin1String("S");
            QString refusa = CampoParaNaoInformado(d, soMaterial);
            if (!refusa.isEmpty()) {
                refusa = mensagem(refusa);
            } else if (!soMaterial) {
                const QString cfop = texto(d, "CfopPara");
                refusa = mapeamento::ErroTransformacaoCFOP(texto(d, "CfopDe"), cfop);
                if (refusa.isEmpty() && cfop.size() < 4)
                    refusa = mensagem(QStringLiteral("O Campo CFOP Para ") + cfop
                        + QStringLiteral(" não pode ser menor que 4 dígitos."));
            }
            if (!refusa.isEmpty()) {
                if (!ordem.restoEmOrdem())
                    return false;
                recusa(refusa);
            }
        }
        return true;
    };
    for (ordem.ordena(); !confere(); ordem.desordenada()) { }
}

// The direct-application materials' distribution adds up to their lines' net values, in cents.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::confereAplicacaoDiretaSegundaGeracao()
{
    for (const SomaAplicacaoDireta& s : SomasAplicacaoDireta(false))
        if (s.linhas.roundHalfEven(2) != s.distribuido.roundHalfEven(2))
            recusa(QStringLiteral("Valor da Distribuição Financeira não confere com os itens da nota. Item:")
                + s.material);
}

// The titles add up to the document's total, in cents.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::confereTitulosSegundaGeracao()
{
    if (!TitulosConferemComNota())
        recusa(mensagem(QStringLiteral("Valor dos Títulos não confere com os itens da nota.")));
}

// At the first line of each material (its summed lines before the ones that only set the
// quantity), unless the category completes another invoice.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::confereQuantidadesSegundaGeracao()
{
    if (mapeamento::campo(q_CategoriaEntrada, "NOTA_COMPLEMENTO")->AsInteger() != 0)
        return;
    db::MemoryDataset& d = RxMemoryData;
    const mapeamento::RolagemSuspensa rolagem(d);
    db::Field* const para = mapeamento::campo(d, "ProdutoPara");
    db::Field* const agrupar = mapeamento::campo(d, "AgruparMaterial");
    db::Field* const convertida = mapeamento::campo(d, "QuantidadeConvertida");
    // The walk tells the material order from the texts it reads, and starts again sorted at a line
    // out of order.
    mapeamento::OrdemDasLinhas ordem(d, "ProdutoPara", "AgruparMaterial");
    const auto confere = [&] {
        QString anterior;
        bool primeira = true;
        for (d.First(); !d.Eof(); d.Next()) {
            const QString textoPara = para->AsString();
            const QString marca = agrupar->AsString();
            if (!ordem.segue(textoPara, marca))
                return false;
            const QString material = mapeamento::aparado(textoPara);
            const bool inicio = primeira || material != anterior;
            primeira = false;
            anterior = material;
            if (inicio && mapeamento::aparado(marca) != QLatin1String("S")
                && convertida->AsDecimal() <= Decimal()) {
                if (!ordem.restoEmOrdem())
                    return false;
                recusa(mensagem(
                    QStringLiteral("Atenção! Existem itens sem quantidade informada!\r\nPara gravar o "
                                   "item é necessário que a quantidade esteja preenchida! Por Favor "
                                   "Verifique os itens!")));
            }
        }
        return true;
    };
    for (ordem.ordena(); !confere(); ordem.desordenada()) { }
}

// The quantity an item writes: the purchase factor of its material and unit (a function of the
// database, asked for every item of the save at once) times the document's quantity; a category
// that keeps a typed quantity keeps it.
text::Decimal TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::retornaQtd(const QString& unidade,
    const text::Decimal& qtdeConvertida, const text::Decimal& produtoQtde, double codigoMaterial)
{
    if (calcula_qtd != 0)
        return qtdeConvertida;
    const std::pair chave { codigoMaterial, unidade };
    auto fator = m_fatoresCompra.find(chave);
    if (fator == m_fatoresCompra.end()) {
        conheceFatoresCompra({ chave });
        fator = m_fatoresCompra.find(chave);
    }
    return fator->second * produtoQtde;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::preparaQuantidadesUnidade(
    const std::vector<std::pair<double, QString>>& chaves)
{
    m_fatoresCompra.clear();
    if (calcula_qtd == 0)
        conheceFatoresCompra(chaves);
}

// The function answers each key given as a row of its own, so that every key has its answer.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::conheceFatoresCompra(
    const std::vector<std::pair<double, QString>>& chaves)
{
    std::vector<QVariant> valores;
    valores.reserve(chaves.size() * 2);
    for (const auto& [material, unidade] : chaves)
        if (m_fatoresCompra.try_emplace({ material, unidade }).second) {
            valores.emplace_back(material);
            valores.emplace_back(unidade);
        }
    mapeamento::consultaPorChaves(
        valores, 2,
        [](int n) {
            auto q = NovaQuery({ "SELECT /*PRG 1764*/ K.CODIGO_MATERIAL, K.UNIDADE,",
                "       norva_mat.f_fator_conversao_compra(K.CODIGO_MATERIAL, K.UNIDADE) FATOR" });
            QString linhas;
            for (int k = 0; k < n; ++k)
                linhas += (k == 0 ? QStringLiteral("  FROM (SELECT ") : QStringLiteral(" UNION ALL SELECT "))
                    + mapeamento::marcadorChave(k, 0, 2)
                    + (k == 0 ? QStringLiteral(" CODIGO_MATERIAL, ") : QStringLiteral(", "))
                    + mapeamento::marcadorChave(k, 1, 2)
                    + (k == 0 ? QStringLiteral(" UNIDADE FROM DUAL") : QStringLiteral(" FROM DUAL"));
            q->SQL().Add(linhas + QStringLiteral(") K"));
            return q;
        },
        { "CODIGO_MATERIAL", "UNIDADE", "FATOR" },
        [this](const db::ResultRow& r) {
            const auto k = m_fatoresCompra.find({ r.number(0), r.text(1).trimmed() });
            if (k != m_fatoresCompra.end())
                k->second = r.decimal(2);
        });
}

// The company's default species: this generation asks nothing of the user's species.
double TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::especieTitulo()
{
    auto padrao
        = NovaQuery({ "SELECT /*PRG 1764*/ SEQUENCIAL_ESPECIE_DEFAULT FROM NORVA_MAT.PARAMETRO_MATERIAIS",
                        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA" },
            { { "CODIGO_EMPRESA", CodigoEmpresa } });
    padrao->Open();
    if (padrao->IsEmpty())
        return 0;
    return padrao->FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_DEFAULT"))->AsFloat();
}

// After the commit: the list shows the invoice, its items are costed again when one credits a tax,
// the clerk hears the outcome and the detail form opens it. A failure here is told as such and the
// form closes, so that no second save writes the invoice again.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::entregaNota(double nota)
{
    QString falha;
    try {
        if (!vImportacaoMultiCTe) {
            pnlGerandoNota.SetLeft(400);
            pnlGerandoNota.SetTop(264);
            pnlGerandoNota.Show();
        }
        struct Esconde {
            ui::Panel& painel;
            ~Esconde() { painel.Hide(); }
        } esconde { pnlGerandoNota };
        posicionaNotaImportada(nota);
        atualizaDadosCustoMedioUnitario(nota);
    } catch (const std::exception& erro) {
        falha = textoErro(erro);
    }
    if (vImportacaoMultiCTe) {
        Close();
        if (!falha.isEmpty())
            throw core::ModuleError(QStringLiteral("A nota ") + Cabecalho.NumeroNota
                + QStringLiteral(" foi gravada, mas: ") + falha);
        return;
    }
    if (!falha.isEmpty())
        ui::MessageDlg(QStringLiteral("A nota ") + Cabecalho.NumeroNota
                + QStringLiteral(" foi gravada, mas não pôde ser entregue à lista de notas: ") + falha,
            ui::mtWarning, ui::mbOK);
    else
        ui::application().MessageBox(QStringLiteral("Documento ") + Cabecalho.NumeroNota
                + QStringLiteral(" - Dados Importados com sucesso."),
            QStringLiteral("Informação"), ui::MB_ICONINFORMATION);
    struct Fecha {
        TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo& form;
        ~Fecha() { form.Close(); }
    } fecha { *this };
    if (ListaNotas && falha.isEmpty())
        ListaNotas->AbreNotaImportada();
}
