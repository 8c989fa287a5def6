// The first-generation save: the dates, category, PARA cells, titles and partner checked before
// anything is written, each refusal in its own box; then in one transaction the invoice, supplier
// codes, the items with their mapping memory and taxes, cost rows, delivered orders, titles,
// related documents and the document's text. Only after the commit are the items costed, the clerk
// told and the form closed. A refusal or an error inside rolls everything back; the form stays open
// with its lines and titles and can be saved again.

#include <array>

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchase/import/CamposMapeamento.h"
#include "purchase/import/CustoUnitarioItem.h"
#include "purchase/import/LinhasEmOrdem.h"
#include "purchase/import/RolagemSuspensa.h"
#include "purchase/import/TextoAparado.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos.h"

namespace {

db::Database& base()
{
    return db::Database::byName(QString::fromLatin1(kDataBase));
}

QString textoErro(const std::exception& erro)
{
    if (const auto* m = dynamic_cast<const core::ModuleError*>(&erro))
        return m->text();
    return QString::fromUtf8(erro.what());
}

const QString& informacao()
{
    static const QString caption = QStringLiteral("Informação");
    return caption;
}

} // namespace

void TF_Nota_Entrada_DE_PARA_Produtos::B_GravaClick(ui::Component*)
{
    if (NotaJaGravada())
        return;
    // A document whose partner was not found loaded no titles and checks no PARA value.
    if (!m_parceiroEncontrado)
        informaEInterrompe(QStringLiteral("Entidade não cadastrada"), QStringLiteral("Importação XML"));
    aceitaCategoria();
    ConfereDatasECategoria(QString());
    if (RxMemoryData.State() == db::DataSetState::Edit || RxMemoryData.State() == db::DataSetState::Insert)
        RxMemoryData.Post();
    confereCamposPara();
    confereTitulos();
    confereParceiro();

    // The save is one transaction of its own: one left open by someone else is neither joined nor
    // ended, so nothing of theirs is committed or lost with the invoice.
    if (base().InTransaction())
        throw core::ModuleError(QStringLiteral(
            "Existe uma transação aberta na conexão; a nota não foi gravada. Tente novamente."));
    double nota = 0;
    {
        db::Transaction transacao(base());
        const ReferenciasUmaVez referencias(*this);
        nota = gravaPrimeiraGeracao();
        transacao.commit();
    }
    m_notaGravada = nota;
    concluiGravacao(nota);
}

void TF_Nota_Entrada_DE_PARA_Produtos::aceitaCategoria()
{
    geraCustoMedio = false;
    m_aplicacaoDireta = false;
    const double categoria = ConverteTextoNumero(edt_CategoriaEntrada.Text().trimmed(), 0);
    if (categoria != 0)
        SeqCategoriaEntrada = categoria;
}

// Column by column over all lines: the first column with an empty cell is the one told.
void TF_Nota_Entrada_DE_PARA_Produtos::confereCamposPara()
{
    const struct {
        const char* campo;
        const char* texto;
        const char* titulo;
    } colunas[] = { { "ProdutoPara", "Existe campo Para do produto que deve ser informado.", "informação" },
        { "CfopPara", "Existe campo Para do CFOP que deve ser informado.", "Informação" },
        { "IcmsPara", "Existe campo Para do ICMS que deve ser informado.", "Informação" },
        { "IpiPara", "Existe campo Para do IPI que deve ser informado.", "Informação" },
        { "CofinsPara", "Existe campo Para do Pis/Cofins que deve ser informado.", "Informação" } };
    db::MemoryDataset& d = RxMemoryData;
    d.DisableControls();
    struct Reabilita {
        db::Dataset& d;
        ~Reabilita() { d.EnableControls(); }
    } reabilita { d };
    const mapeamento::RolagemSuspensa rolagem(d);
    // One walk finds each column's first empty cell; the refusal is made on the line the walk of
    // that column alone would stop on.
    std::array<db::Field*, std::size(colunas)> campos {};
    std::array<int, std::size(colunas)> vazia {};
    for (std::size_t k = 0; k < campos.size(); ++k) {
        campos[k] = mapeamento::campo(d, colunas[k].campo);
        vazia[k] = -1;
    }
    int linha = 0;
    for (d.First(); !d.Eof(); d.Next(), ++linha)
        for (std::size_t k = 0; k < campos.size(); ++k)
            if (vazia[k] < 0 && mapeamento::aparado(campos[k]->AsString()).isEmpty())
                vazia[k] = linha;
    for (std::size_t k = 0; k < campos.size(); ++k)
        if (vazia[k] >= 0) {
            d.SetRecNo(vazia[k] + 1);
            informaEInterrompe(QString::fromUtf8(colunas[k].texto), QString::fromUtf8(colunas[k].titulo));
        }
}

// The titles add up to the document's total, in cents.
void TF_Nota_Entrada_DE_PARA_Produtos::confereTitulos()
{
    if (!TitulosConferemComNota())
        informaEInterrompe(
            QStringLiteral("Valor dos Títulos não confere com os itens da nota."), informacao());
}

// A supplier of the partner's entity, or a customer for a return category; the entity active.
void TF_Nota_Entrada_DE_PARA_Produtos::confereParceiro()
{
    m_codigoCliente = 0;
    if (categoriaDevolucao()) {
        auto c = NovaQuery(
            { "SELECT /*PRG 1765*/ CODIGO_CLIENTE FROM NORVA_FIN.CLIENTE WHERE ID_ENTIDADE = :ID_ENTIDADE" },
            { { "ID_ENTIDADE", IdEntidade } });
        c->Open();
        if (c->IsEmpty())
            informaEInterrompe(
                QStringLiteral("Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente."),
                informacao());
        m_codigoCliente = c->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat();
    } else {
        auto f = NovaQuery({ "SELECT /*PRG 1765*/ CODIGO_FORNECEDOR FROM NORVA_MAT.FORNECEDOR WHERE "
                             "ID_ENTIDADE = :ID_ENTIDADE" },
            { { "ID_ENTIDADE", IdEntidade } });
        f->Open();
        if (f->IsEmpty()) {
            codFornec = 0;
            informaEInterrompe(
                QStringLiteral(
                    "Atenção! Para notas de entrada a entidade cadastrada deve ser um Fornecedor."),
                informacao());
        }
        codFornec = f->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat();
        codigo_fornecedor = codFornec;
    }
    if (EntidadeAtiva(IdEntidade) == 0) {
        const QString inativo = QStringLiteral(
            "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
        if (vImportacaoMultiCTe)
            throw core::ModuleError(inativo);
        ui::MessageDlg(inativo, ui::mtError, ui::mbOK);
        throw ui::Abort();
    }
}

double TF_Nota_Entrada_DE_PARA_Produtos::gravaPrimeiraGeracao()
{
    // The distribution by cost rows or by requests follows the orders listed now.
    verificaOrdemCompraDireta();
    geraRateioOrdemCompra();
    RxMemoryData.SortOnFields(QStringLiteral("ProdutoPara"));
    const double nota = ProximoSequencial(QStringLiteral("NORVA_MAT.SQ_NOTA_ENTRADA"));
    insereCabecalho(nota);
    verificaOrdemCompraDireta();
    GravaMemoriaFornecedor();
    confereQuantidades();
    const mapeamento::Agrupamento agrupamento = AgrupaItens();
    GravaMemoriaDePara(agrupamento.linhas);
    GravaItens(nota, agrupamento.itens);
    for (RxMemoryDataAux.First(); !RxMemoryDataAux.Eof(); RxMemoryDataAux.Next())
        if (mapeamento::campo(RxMemoryDataAux, "AplicacaoDireta")->AsInteger() == 1)
            m_aplicacaoDireta = true;
    gravaDistribuicao(nota);
    geraTributacaoItem(nota);
    gravaOrdensEntregues(nota);
    GravaTitulos(nota);
    gravaDocumentosRelacionados(nota);
    GravaXMLNotaEntrada(nota);
    return nota;
}

// The first line of each material has a quantity, unless the category completes another invoice.
void TF_Nota_Entrada_DE_PARA_Produtos::confereQuantidades()
{
    const bool complemento = mapeamento::campo(q_CategoriaEntrada, "NOTA_COMPLEMENTO")->AsInteger() != 0;
    db::MemoryDataset& d = RxMemoryData;
    const mapeamento::RolagemSuspensa rolagem(d);
    const db::Field* const para = mapeamento::campo(d, "ProdutoPara");
    const db::Field* const convertida = mapeamento::campo(d, "QuantidadeConvertida");
    QString anterior;
    bool inicio = true;
    for (d.First(); !d.Eof(); d.Next()) {
        const QString material = mapeamento::aparado(para->AsString());
        const bool primeira = inicio || material != anterior;
        inicio = false;
        anterior = material;
        if (!primeira)
            continue;
        if (convertida->IsNull() || (!complemento && convertida->AsDecimal().isZero()))
            informaEInterrompe(
                QStringLiteral(
                    "Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é "
                    "necessário que a quantidade esteja preenchida! Por Favor Verifique os itens!"),
                informacao());
    }
}

// The taxes of the invoice's items, worked out by the database from the items just written.
void TF_Nota_Entrada_DE_PARA_Produtos::geraTributacaoItem(double nota)
{
    auto q = NovaQuery(
        { "BEGIN", "  NORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(:SEQUENCIAL_NOTA_ENTRADA);",
            "END;" },
        { { "SEQUENCIAL_NOTA_ENTRADA", nota } });
    q->ExecSQL();
}

double TF_Nota_Entrada_DE_PARA_Produtos::especieTitulo()
{
    auto padrao
        = NovaQuery({ "SELECT /*PRG 1765*/ SEQUENCIAL_ESPECIE_DEFAULT FROM NORVA_MAT.PARAMETRO_MATERIAIS",
                        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA" },
            { { "CODIGO_EMPRESA", CodigoEmpresa } });
    padrao->Open();
    return padrao->IsEmpty() ? 0
                             : padrao->FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_DEFAULT"))->AsFloat();
}

void TF_Nota_Entrada_DE_PARA_Produtos::atualizaDadosCustoMedioUnitario(double SQ_NotaEntrada)
{
    if (!geraCustoMedio || !ListaNotas)
        return;
    // The list holds the invoice, so that its row heads the detail form while the items are costed.
    ListaNotas->MostraNotaImportada(SQ_NotaEntrada, CodigoEmpresa);
    ListaNotas->AtualizaCustoUnitarioItens(
        SQ_NotaEntrada, [](db::Dataset& nota, db::Dataset& item, EstadoItemCusto& estado) {
            CustoUnitarioItem(nota, item, estado).CalculaCustoUnitarioItem();
        });
}

// After the commit: the items costed, the clerk told, the form closed. A failure of the costs is
// told as such, and the form closes all the same, so that no second save writes the invoice again.
void TF_Nota_Entrada_DE_PARA_Produtos::concluiGravacao(double nota)
{
    QString falha;
    try {
        atualizaDadosCustoMedioUnitario(nota);
    } catch (const std::exception& erro) {
        falha = textoErro(erro);
    }
    // The dialog's key is cleared and the form closed however the clerk is told.
    struct Fecha {
        TF_Nota_Entrada_DE_PARA_Produtos& form;
        ~Fecha()
        {
            if (form.ListaNotas)
                form.ListaNotas->LimpaChaveAcesso();
            form.Close();
        }
    } fecha { *this };
    if (vImportacaoMultiCTe) {
        if (!falha.isEmpty())
            throw core::ModuleError(QStringLiteral("A nota ") + Cabecalho.NumeroNota
                + QStringLiteral(" foi gravada, mas: ") + falha);
        return;
    }
    if (!falha.isEmpty()) {
        ui::MessageDlg(QStringLiteral("A nota ") + Cabecalho.NumeroNota
                + QStringLiteral(" foi gravada, mas o custo dos itens não pôde ser atualizado: ") + falha,
            ui::mtWarning, ui::mbOK);
        return;
    }
    ui::application().MessageBox(
        QStringLiteral("Dados Importados com sucesso."), informacao(), ui::MB_ICONINFORMATION);
    if (m_aplicacaoDireta)
        ui::application().MessageBox(QStringLiteral("No documento importado existem itens de aplicação "
                                                    "direta.\rAntes de fechar esta nota de entrada deverá "
                                                    "ser informado a distribuição de custos do item."),
            QStringLiteral("Importação XML"), ui::MB_ICONINFORMATION);
}
