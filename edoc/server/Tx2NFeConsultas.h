#pragma once

// The field queries of the NF-e TX2: one row per occurrence of a group, one column per field in
// the order the fields are written, the row's key last (it is never written). The queries format
// every number and date; columns AUX_… carry the facts the group's rules read.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Query;
}

namespace tx2::sql {

QStringList TagsNFe();
// The nine reference queries, in the order they are written.
QStringList Referencias(int indice);
inline constexpr int kReferencias = 9;
// The same leaving out the keys listed under key 33 (queries 2 to 5 and 7 to 9).
QStringList ReferenciasNaoListadas(int indice);
// Lists a referenced key under key 33; clears that list.
QStringList ListaReferencia();
QStringList LimpaReferencias();
QStringList TagsNFeFatura();
QStringList TagsNFeDuplicatas();
QStringList TagsNFeExportacao();
QStringList ObsCont();
// The same with the RCDC row.
QStringList ObsContRCDC();
QStringList TagsNFeAutorizaXML();
QStringList TagsNFeItem();
QStringList TagsNFeItemDI();
QStringList TagsNFeItemDIAdicoes();
QStringList TagsNFeItemCredPresumido();
QStringList TagsNFeItemExportacao();
QStringList DetExportIndireta();
QStringList DetExportIndiretaNativo();
QStringList BuscaDrawBack();
QStringList TagsNFeItemIndicadorOrigemCombustivel();
QStringList TagsNFePagamentoCartao();
QStringList ParteNFe();
QStringList Parte_YB();
QStringList ExisteCST(const char* situacoes);
QStringList ParametrosVendasTransporte();
QStringList GravaTX2();

// The builder's field queries, each made once per builder.
enum Consulta {
    cCabecalho,
    cReferencia0,
    cFatura = cReferencia0 + kReferencias,
    cDuplicatas,
    cExportacao,
    cObsCont,
    cAutorizaXML,
    cItem,
    cDI,
    cAdicoes,
    cCredPresumido,
    cItemExportacao,
    cExportIndireta,
    cDrawBack,
    cOrigemCombustivel,
    cCartao,
    cParteNFe,
    cParteYB,
    cTotal
};

// Binds a parameter the statement has; one it lacks is passed over.
void defineParametro(db::Query& q, const char* nome, const QVariant& valor);
// Every row of a repeating group between its part markers.
void escreveGrupo(QStringList& linhas, db::Query& q, const QString& grupo);

} // namespace tx2::sql
