/*
 * Shows the banks in a read-only grid and hands adding, altering and deleting to the detail form,
 * which works on the same Q_Banco. The constructor prepares the query, its update statements and
 * its row rules before it creates the detail form, because that form binds its edits to DS_Banco.
 */
#include "payables/banks/U_Banco.h"

#include "payables/banks/RegistroBanco.h"
#include "payables/banks/U_Banco_Detalhe.h"

TF_Banco* F_Banco = nullptr;

TF_Banco::TF_Banco(ui::Component* AOwner)
    : TF_EntryGrid2(AOwner, QStringLiteral("TF_Banco"))
{
    SetName(QStringLiteral("F_Banco"));
    SetCaption(QStringLiteral("Banco"));
    SetBounds(0, 0, 640, 480);
    Q_Banco.SQL().Assign(banco::sqlBanco());
    banco::montaUpdBanco(UpdateSQL1);
    // The list is a join, so its changes are written through these explicit statements.
    Q_Banco.SetUpdateObject(&UpdateSQL1);
    Q_Banco.SetCachedUpdates(true);
    Q_Banco.AfterInsert = [](db::Dataset& d) { banco::padroesNovo(d); };
    // Runs before each post, for new and altered banks alike.
    Q_Banco.BeforePost = [](db::Dataset& d) { banco::antesDeGravar(d); };
    MainTable = &Q_Banco;
    Grid = &DBGrid1;
    // The list prints as the framework's listing of its grid.
    B_Print.SetEnabled(true);
    DBGrid1.SetAlign(ui::alClient);
    DBGrid1.SetDataSource(&DS_Banco);
    DBGrid1.SetReadOnly(true);
    DBGrid1.AddColumn(QStringLiteral("CODIGO_BANCO"), QStringLiteral("Código"), 70);
    DBGrid1.AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 300);
    DBGrid1.AddColumn(QStringLiteral("HOME_PAGE"), QStringLiteral("Home Page"), 220);
    DBGrid1.OnTitleClick = ui::bind(this, &TF_Banco::OnCliqueTitulo);
    DBGrid1.OnDblClick = ui::bind(this, &TF_Banco::DBGrid1DblClick);
    B_Novo.OnClick = ui::bind(this, &TF_Banco::B_NovoClick);
    B_Exclui.OnClick = ui::bind(this, &TF_Banco::B_ExcluiClick);
    // Set before the detail form is created, so the global is already valid while that form is
    // being built.
    F_Banco = this;
    F_Banco_Detalhe = std::make_unique<TF_Banco_Detalhe>(this, *this);
    DoCreate();
}

TF_Banco::~TF_Banco()
{
    FormDestroy(this);
    // The detail form goes while the query and data source its edits are bound to still exist.
    F_Banco_Detalhe.reset();
    // A registry opened later may have taken the global over, and then it must stay.
    if (F_Banco == this)
        F_Banco = nullptr;
}

void TF_Banco::B_NovoClick(ui::Component*)
{
    F_Banco_Detalhe->NovoRegistro(Q_Banco);
}

void TF_Banco::B_AlteraClick(ui::Component*)
{
    F_Banco_Detalhe->AlteraRegistro(Q_Banco);
}

void TF_Banco::B_ExcluiClick(ui::Component*)
{
    F_Banco_Detalhe->ExcluiRegistro(Q_Banco);
}

void TF_Banco::DBGrid1DblClick(ui::Component* Sender)
{
    B_AlteraClick(Sender);
}
