/*
 * Edits a product group together with its four detail tables: characteristics, variables, ICMS
 * exceptions and CFOP exceptions. The constructor ties the details to the group through
 * dtsTabelaEdicao, builds the tabs in code and opens the group before its details. Two settings
 * shape the window: ProducaoLigada() chooses between the production and sale layouts, and
 * ICMSPorEstados shows or hides the ICMS tab. Detail edits are held in batch mode and go out with
 * the group's save. After a save, the list of types is reloaded if it was marked as changed.
 */
#include "PD/grupos/EdicaoGrupoProdutos.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/ChaveDeTexto.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "mainwindow/servicos/OpcoesBase.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pd {

// Returns the warning text, or an empty string when origin and destination are the same state.
// Case and outer spaces are ignored: "sp " and "SP" give no message, SP and RJ give one, and two
// blank states count as equal. grupo only chooses the wording, group or product.
QString MensagemDaAliquotaST(const QString &ufOrigem, const QString &ufDestino, bool grupo)
{
    if (ufOrigem.trimmed().compare(ufDestino.trimmed(), Qt::CaseInsensitive) == 0)
        return {};
    return QString::fromUtf8("O campo Alíq. ICMS ST deve ser informado quando %1 tem uma alíquota do ICMS diferente da alíquota "
                             "interna padrão no estado destino. Neste caso, deve ser criada uma linha de exceção para informar a "
                             "alíquota diferenciada, com os campos UFOrigem e UFDestino iguais, preenchidos com o estado destino")
        .arg(grupo ? QStringLiteral("um grupo de produtos") : QStringLiteral("um produto"));
}

}

// The order matters here: queries and their links first, then the controls bound to them, then the
// layout by system, and the opening last.
TEdicaoGrupoProdutos::TEdicaoGrupoProdutos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoGrupoProdutos"));
    setWindowTitle(QString::fromUtf8("Grupo de produtos: Edição"));
    // Every query below is set on the ModuloDados connection, so without it the constructor raises
    // before touching any of them.
    if (!ModuloDados)
        throw EErro(QString::fromUtf8("Não há conexão com o banco de dados"));
    // Without a main window the selected system is left empty.
    SistemaSelecionado = JanelaPrincipal() ? JanelaPrincipal()->ObterSistemaSelecionado() : QString();
    // The parameter is read only when the company parameters are open and have that field;
    // otherwise ICMSPorEstados keeps its initial value. Just an upper-case S turns it on.
    if (const db::Field *f = ModuloDados->ParametrosEmpresa.isActive()
                                 ? ModuloDados->ParametrosEmpresa.findField(QStringLiteral("CalcularICMSPorEstados"))
                                 : nullptr)
        ICMSPorEstados = f->asString().trimmed() == u"S";

    TabelaEdicao.setConnection(&ModuloDados->Empresa);
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from TIPREF"), QStringLiteral("where TIPREF=:CHAVE")});
    // The key is the group's text code, so the parameter is declared as text.
    TabelaEdicao.paramByName(QStringLiteral("CHAVE")).setType(db::FieldType::String);

    // A read-only list that supplies the names for the lookup field of the characteristics grid.
    qryCaracteristicas.setConnection(&ModuloDados->Empresa);
    qryCaracteristicas.setLockType(db::LockType::ReadOnly);
    qryCaracteristicas.setSql(QString::fromUtf8("select [idCaracterísticas], Nome from [Características] order by nome"));

    // the details, written with the group in its save
    const struct {
        db::Dataset *d;
        db::DataSource *fonte;
        const char *sql;
    } detalhes[] = {
        {&qryCaracGrupo, &dtsCaracGrupo, "select * from CaracGrupo where Grupo=:TIPREF"},
        {&qryVariavel, &dtsVariavel, "select * from VARIAVEL where TIPREF=:TIPREF"},
        {&qryExcecaoICMS, &dtsExcecaoICMS, "select * from [TIPREFExceçãoICMS] where TIPREF=:TIPREF"},
        {&qryTIPREFExcecoesCFOP, &dtsTIPREFExcecoesCFOP, "select * from TIPREFExcecoesCFOP where TIPREF=:TIPREF"},
    };
    // Each detail gets the same connection, batch locking, open handlers and master link. The
    // :TIPREF parameter is named after the master's field, so the group on screen supplies its
    // value; CaracGrupo follows the same rule although its own column is called Grupo. A new
    // detail needs a row in this table and also its registration and opening further down.
    for (const auto &x : detalhes) {
        x.d->setTag(0);
        x.d->setConnection(&ModuloDados->Empresa);
        x.d->setLockType(db::LockType::BatchOptimistic);
        x.d->setSql(QString::fromUtf8(x.sql));
        x.d->beforeOpen.set([this](db::Dataset &d) { DoBeforeOpen(d); });
        x.d->afterOpen.set([this](db::Dataset &d) { DoAfterOpen(d); });
        x.d->setMasterSource(&dtsTabelaEdicao);
    }
    {
        // Nome is not stored in CaracGrupo: it is looked up in qryCaracteristicas by
        // idCaracterísticas. A row with id 7 shows the name of characteristic 7, and changing the
        // id changes the name shown.
        db::Field &nome = qryCaracGrupo.addField(QStringLiteral("Nome"), db::FieldType::String, 30);
        nome.setKind(db::FieldKind::Lookup);
        nome.keyFields = QString::fromUtf8("idCaracterísticas");
        nome.lookupDataset = &qryCaracteristicas;
        nome.lookupKeyFields = QString::fromUtf8("idCaracterísticas");
        nome.lookupResultField = QStringLiteral("Nome");
        nome.setDisplayLabel(QStringLiteral("Nome"));
    }
    // Chained after the loop has set DoAfterOpen, so both run on opening. The field is looked for
    // once the dataset is open, and a table without it just gets no check.
    qryExcecaoICMS.afterOpen.chain([](db::Dataset &d) {
        if (db::Field *st = d.findField(QString::fromUtf8("AlíquotaICMSST")))
            st->onChange.chain([&d](db::Field &) {
                // The states are read from the row being edited when the rate changes, so filling
                // them in first decides whether the message appears. For SP to SP nothing is
                // shown; for SP to RJ the text about a group is.
                const QString m = pd::MensagemDaAliquotaST(d.fieldByName(QStringLiteral("UFOrigem")).asString(),
                                                           d.fieldByName(QStringLiteral("UFDestino")).asString(), true);
                if (!m.isEmpty())
                    MensagemErro(m);
            });
    });

    pgcGrupo = new QTabWidget(this);
    pgcGrupo->setObjectName(QStringLiteral("pgcGrupo"));
    AreaCliente()->addWidget(pgcGrupo, 1);
    // These three helpers keep the object name, data source and field of each control in one call.
    // edicao and marca are bound to the group itself, while grade takes the data source of a
    // detail.
    const auto edicao = [this](QWidget *pai, const char *nome, const QString &campo) {
        return new TDBEdicao(pai, QString::fromLatin1(nome), &dtsTabelaEdicao, campo);
    };
    const auto marca = [this](QWidget *pai, const char *nome, const QString &texto, const QString &campo, bool invertido = false) {
        auto *c = new TDBCaixaMarcacao(texto, pai);
        c->setObjectName(QString::fromLatin1(nome));
        c->Ligar(&dtsTabelaEdicao, campo, invertido);
        return c;
    };
    const auto grade = [](QWidget *pai, const char *nome, db::DataSource *fonte, const QStringList &colunas) {
        auto *g = new TGradeEdicao(pai);
        g->setObjectName(QString::fromLatin1(nome));
        g->setDataSource(fonte);
        g->setSelected(colunas);
        return g;
    };

    QWidget *principal = NovaAba(QStringLiteral("Principal"), "tbsPrincipal");
    auto *fp = new QFormLayout(principal);
    // The code is the key that chooses the group, so it is a key control and not one of the plain
    // bound edits used for the other fields.
    edtCodigo = new TChaveDeTexto(this, QStringLiteral("TIPREF"), QStringLiteral("TIPREF"), 10);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setMaximumWidth(120);
    fp->addRow(QString::fromUtf8("Código"), edtCodigo);
    fp->addRow(QString::fromUtf8("Descrição"), edicao(principal, "edtDescricao", QStringLiteral("DESCTIPO")));
    qryTipo.setConnection(&ModuloDados->Empresa);
    qryTipo.setLockType(db::LockType::ReadOnly);
    // The list of types has no table of its own: it is the distinct values already used by the
    // groups. A new type therefore appears in it only after a group with that type is saved and
    // this query is reopened.
    qryTipo.setSql(QStringLiteral("select distinct Tipo from TIPREF where Tipo is not null order by Tipo"));
    qryTipo.open();
    cbxTipo = new TDBEdicaoPesquisa(principal);
    cbxTipo->setObjectName(QStringLiteral("cbxTipo"));
    cbxTipo->DefinirDataSource(&dtsTabelaEdicao);
    cbxTipo->DefinirDataField(QStringLiteral("Tipo"));
    cbxTipo->DefinirLookupTable(&qryTipo);
    cbxTipo->LookupField = QStringLiteral("Tipo");
    cbxTipo->Selected = {QStringLiteral("Tipo\t20\tTipo")};
    cbxTipo->CanBeBlank = true;
    MenuOpcoes.PodeAlterar = OperadorPodeAlterarParametros;
    MenuOpcoes.Tabela = QStringLiteral("TIPREF");
    // The options menu can change types across the table, so the query is reopened and the list
    // loaded again afterwards.
    MenuOpcoes.DepoisDeEditar = [this](TDBEdicaoPesquisa *) {
        qryTipo.close();
        qryTipo.open();
        cbxTipo->CarregarLista();
    };
    MenuOpcoes.Opcoes.Ler();
    // The callback only raises a flag, because the new type is not in the table yet; AposAlterar
    // does the reload after the save.
    MenuOpcoes.Ligar({cbxTipo}, [this](TDBEdicaoPesquisa *) { AtualizarTipos = true; });
    fp->addRow(QStringLiteral("Tipo"), cbxTipo);
    fp->addRow(QString::fromUtf8("Comissão (%)"), edicao(principal, "edtPercCom", QStringLiteral("PERCCOM")));
    fp->addRow(QStringLiteral("PIS (%)"), edicao(principal, "edtPIS", QStringLiteral("PIS")));
    fp->addRow(QStringLiteral("COFINS (%)"), edicao(principal, "edtCOFINS", QStringLiteral("COFINS")));
    // The caption says the opposite of the field, so the box is bound inverted: ticking "Sem
    // crédito" stores the no value in "Crédito PIS".
    fp->addRow(QString(), marca(principal, "chkSemCreditoPIS", QString::fromUtf8("Sem crédito PIS/COFINS"),
                                QString::fromUtf8("Crédito PIS"), true));
    auto *receita = edicao(principal, "edtContaev", QStringLiteral("CONTAEV"));
    fp->addRow(QStringLiteral("Categoria de receita"), receita);
    auto *custo = edicao(principal, "edtCategoriaDeCusto", QStringLiteral("CategoriaDeCusto"));
    fp->addRow(QStringLiteral("Categoria de custo"), custo);
    fp->addRow(QString::fromUtf8("Percentual aproximado da carga tributária (lei 12741/2012)"),
               edicao(principal, "edtAliquotaTributos", QString::fromUtf8("AlíquotaTributosGrupo")));

    QWidget *producao = NovaAba(QString::fromUtf8("Produção"), "tbsProducao");
    auto *lr = new QVBoxLayout(producao);
    auto *fr = new QFormLayout;
    // dias and the labels are kept in variables because the layout step below hides them when
    // production is off.
    auto *dias = edicao(producao, "edtDias", QStringLiteral("NUMDIAS"));
    auto *lblDias = new QLabel(QStringLiteral("Dias"), producao);
    lblDias->setObjectName(QStringLiteral("lblDias"));
    fr->addRow(lblDias, dias);
    lr->addLayout(fr);
    auto *lblCarac = new QLabel(QString::fromUtf8("Características"), producao);
    lblCarac->setObjectName(QStringLiteral("lblCaracteristicas"));
    lr->addWidget(lblCarac);
    // Each column entry holds the field, the width and the heading, separated by tabs. Nome here
    // is the lookup field, so the user types the code and reads the name beside it.
    grdCaracteristicas = grade(producao, "grdCaracteristicas", &dtsCaracGrupo,
                               {QString::fromUtf8("idCaracterísticas\t8\tCódigo"), QStringLiteral("Nome\t30\tNome")});
    lr->addWidget(grdCaracteristicas, 1);
    auto *lblVar = new QLabel(QStringLiteral("Variaveis"), producao);
    lblVar->setObjectName(QStringLiteral("lblVariaveis"));
    lr->addWidget(lblVar);
    grdVariaveis = grade(producao, "grdVariaveis", &dtsVariavel,
                         {QStringLiteral("VARIAVEL\t10\tNome"), QString::fromUtf8("FORMCOMP\t40\tFórmula")});
    lr->addWidget(grdVariaveis, 1);

    QWidget *venda = NovaAba(QStringLiteral("Venda"), "tbsVenda");
    auto *fv = new QFormLayout(venda);
    fv->addRow(QString(), marca(venda, "chkEVenda", QString::fromUtf8("É grupo de produtos de venda"), QStringLiteral("eVenda")));
    fv->addRow(QString(), marca(venda, "chkAbateCredito", QString::fromUtf8("Abater crédito do cliente para este grupo de produtos"),
                                QStringLiteral("AbateCredito")));
    fv->addRow(QStringLiteral("Dias de garantia"), edicao(venda, "edtDiasGarantia", QStringLiteral("DIASGARANTIA")));
    fv->addRow(QString::fromUtf8("Percentual máximo de desconto"),
               edicao(venda, "edtPercentualMaximoDeDesconto", QStringLiteral("PercentualMaximoDeDesconto")));

    QWidget *ibs = NovaAba(QStringLiteral("IBS / CBS"), "tbsIBSCBS");
    auto *fi = new QFormLayout(ibs);
    fi->addRow(QString::fromUtf8("Classificação tributária"), edicao(ibs, "edtcClasstrib", QStringLiteral("cClasstrib")));

    QWidget *decoracao = NovaAba(QString::fromUtf8("Decoração"), "tbsDecoracao");
    auto *fd = new QFormLayout(decoracao);
    fd->addRow(QStringLiteral("Local de venda"), edicao(decoracao, "edtLocalVenda", QStringLiteral("LocalVenda")));
    fd->addRow(QString::fromUtf8("Valor da instalação"), edicao(decoracao, "edtValorInstalacao", QString::fromUtf8("ValorInstalação")));
    fd->addRow(QStringLiteral("Prazo de entrega do fornecedor"), edicao(decoracao, "edtPrazoFornecedor", QStringLiteral("PrazoFornecedor")));
    fd->addRow(QStringLiteral("Prazo de entrega ao cliente"), edicao(decoracao, "edtPrazoCliente", QStringLiteral("PrazoCliente")));

    QWidget *icms = NovaAba(QStringLiteral("ICMS"), "tbsICMS");
    auto *li = new QVBoxLayout(icms);
    li->addWidget(new QLabel(QString::fromUtf8("Tabela de Exceções"), icms));
    // The AlíquotaICMSST column is the one watched by the change handler, which compares UFOrigem
    // and UFDestino of the same row.
    grdExcecaoICMS = grade(icms, "grdExcecaoICMS", &dtsExcecaoICMS,
                           {QStringLiteral("UFOrigem\t7\tUF Origem"), QStringLiteral("UFDestino\t7\tUF Destino"),
                            QString::fromUtf8("Aplicação\t14\tAplicação"), QString::fromUtf8("CST\t18\tCódigo de tributação"),
                            QStringLiteral("AliquotaICMS\t7\tAliq. ICMS"), QString::fromUtf8("ReduçãoBase\t8\tRed. de base"),
                            QStringLiteral("MVA\t8\tMVA %"), QStringLiteral("FEM\t10\tFEM %"),
                            QString::fromUtf8("AlíquotaICMSST\t10\tAlíq. ICMS ST"), QStringLiteral("CSOSN\t10\tCSOSN"),
                            QString::fromUtf8("AliquotaCargaTributaria\t10\tCarga Tributária %"),
                            QString::fromUtf8("cBenef\t10\tCód. Benefício")});
    li->addWidget(grdExcecaoICMS, 1);

    QWidget *cfop = NovaAba(QString::fromUtf8("Exceções por CFOP de saída"), "tbsExcecoesCFOP");
    auto *lc = new QVBoxLayout(cfop);
    grdExcecoesCFOP = grade(cfop, "grdExcecoesCFOP", &dtsTIPREFExcecoesCFOP,
                            {QStringLiteral("CFOP\t4\tCFOP"), QStringLiteral("CSTIPI\t15\tCSTIPI"), QStringLiteral("CSTPIS\t15\tCSTPIS"),
                             QStringLiteral("CSTCOFINS\t15\tCSTCOFINS")});
    lc->addWidget(grdExcecoesCFOP, 1);

    // the system selected decides what the production tab holds and whether the variables count
    AdicionarComponente(dtsCaracGrupo);
    AdicionarComponente(qryCaracGrupo);
    // With production on, the variables take part and the sale tab is hidden. With it off, the
    // sale tab stays and the production tab is reduced to the characteristics grid and renamed
    // after it. Tabs are found by their page widget, so adding or moving a tab does not upset
    // this.
    if (ProducaoLigada()) {
        AdicionarComponente(dtsVariavel);
        AdicionarComponente(qryVariavel);
        pgcGrupo->setTabVisible(pgcGrupo->indexOf(venda), false);
    } else {
        pgcGrupo->setTabText(pgcGrupo->indexOf(producao), QString::fromUtf8("Características"));
        for (QWidget *w : {static_cast<QWidget *>(dias), static_cast<QWidget *>(lblDias), static_cast<QWidget *>(lblCarac),
                           static_cast<QWidget *>(lblVar), static_cast<QWidget *>(grdVariaveis)})
            w->hide();
        // Without its master the variables query no longer follows the group, which matches it
        // being neither registered nor opened in this layout.
        qryVariavel.setMasterSource(nullptr);
    }
    AdicionarComponente(dtsExcecaoICMS);
    AdicionarComponente(qryExcecaoICMS);
    AdicionarComponente(dtsTIPREFExcecoesCFOP);
    AdicionarComponente(qryTIPREFExcecoesCFOP);
    // Only the tab depends on the setting; the exceptions query is registered and opened either
    // way.
    pgcGrupo->setTabVisible(pgcGrupo->indexOf(icms), ICMSPorEstados);

    // Runs once all controls exist, so a bound control added to the window must be created above
    // this point.
    CarregarControlesDados(this);
    // The group opens first because the details take their TIPREF from it, and the characteristics
    // list opens before qryCaracGrupo, whose Nome field looks names up in it.
    TabelaEdicao.open();
    qryCaracteristicas.open();
    qryCaracGrupo.open();
    if (ProducaoLigada())
        qryVariavel.open();
    qryExcecaoICMS.open();
    qryTIPREFExcecoesCFOP.open();
    Inicializar();
    pgcGrupo->setCurrentIndex(0);
    // The code field sits on the first tab, so that tab is made current before the field is given
    // the focus.
    edtCodigo->setFocus();
    resize(720, 520);
}

// C++ destroys this class's members before the QWidget base deletes its children, so the bound
// controls would outlive the datasets and data sources they point to. The children are deleted
// here while those members still exist.
TEdicaoGrupoProdutos::~TEdicaoGrupoProdutos()
{
    // Just the direct children are listed, because deleting each one also deletes what is inside
    // it; a recursive list would delete the inner widgets twice.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    // The details let go of dtsTabelaEdicao before destruction goes on, so no link depends on the
    // order in which the objects die.
    for (db::Dataset *d : {&qryCaracGrupo, &qryVariavel, &qryExcecaoICMS, &qryTIPREFExcecoesCFOP})
        d->setMasterSource(nullptr);
}

void TEdicaoGrupoProdutos::AposIncluir()
{
    AposAlterar();
}

// Shared by insert, change and delete. The flag is cleared even when nothing was reloaded, so a
// mark from one save does not carry over to the next.
void TEdicaoGrupoProdutos::AposAlterar()
{
    // a type typed outside the list joins it once saved
    if (AtualizarTipos && qryTipo.isActive()) {
        qryTipo.close();
        qryTipo.open();
        cbxTipo->CarregarLista();
    }
    AtualizarTipos = false;
}

void TEdicaoGrupoProdutos::AposExcluir()
{
    AposAlterar();
}

// Adds a page and records it in abas_ under the caption given here. Renaming the tab later does
// not change that key: the production page is still found as "Produção" even when its tab reads
// "Características".
QWidget *TEdicaoGrupoProdutos::NovaAba(const QString &legenda, const char *nome)
{
    auto *p = new QWidget(pgcGrupo);
    p->setObjectName(QString::fromLatin1(nome));
    pgcGrupo->addTab(p, legenda);
    abas_.insert(legenda, p);
    return p;
}

// False both for a caption that was never added and for a tab hidden by the layout. A visible tab
// need not be the one in front.
bool TEdicaoGrupoProdutos::AbaVisivel(const QString &legenda) const
{
    QWidget *p = Aba(legenda);
    return p && pgcGrupo->isTabVisible(pgcGrupo->indexOf(p));
}

namespace pd {

// If the constructor raises, as it does without a data module, MostrarForm is not called and the
// error goes to the caller.
void AbrirEdicaoGrupoProdutos(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoGrupoProdutos(ui::mainWindow(), std::move(solicitante)));
}

}
