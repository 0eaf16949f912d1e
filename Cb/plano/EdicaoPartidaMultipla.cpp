/*
 * Runs the window that edits a ledger entry as one header record with many debit and credit lines
 * in a grid, for plain editing (mode 1) and for maintenance with deletion (mode 2). The
 * constructor prepares the datasets, builds the controls on them and then opens the header before
 * its lines. Events of the line dataset keep running totals, which feed the footer and decide
 * whether the entry may be saved. The hooks around saving and deleting check the closed period
 * first and record the operation afterwards, sharing the date as read and the authoriser between
 * them.
 */
#include "Cb/plano/EdicaoPartidaMultipla.h"
#include "Cb/motor/Tabelas.h"

#include "Cb/plano/EdicaoPartidaDobrada.h"

#include "Cb/EdicaoContabilizacaoPorCC.h"
#include "Cb/motor/Fechamento.h"
#include "Cb/motor/Motor.h"
#include "Cb/plano/PartidaDobrada.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Presenter.h"
#include "platform/ui/WidgetEvents.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Reads a yes/no company parameter. Blanks and case are ignored, so " s " counts as on; an empty
// value or a column that does not exist counts as off.
bool UsaNaPartida(const char *coluna)
{
    db::Field *f = ModuloDados->ParametrosEmpresa.findField(QString::fromLatin1(coluna));
    return f && f->asString().trimmed().compare(u"S", Qt::CaseInsensitive) == 0;
}

// Entries above these sizes are kept apart from the row-by-row dataset work.
constexpr int kLinhasDoLancamentoGrande = 1000;
// Compared with <=, so an entry of 100 lines is still deleted by the base class and one of 101
// goes to ExcluirLancamentoDireto.
constexpr int kLinhasDaExclusaoPelaBase = 100;

// The menu item whose permission btnExcluirClick asks for again before deleting.
const QString kItemDaManutencao = QStringLiteral("actLctoContabilEdicao");

}

// The order of the steps matters: datasets, controls, company parameters, then opening. Controls
// hold the addresses of the datasets, AplicarParametros changes controls that must already exist,
// and the lines need an open header to know which entry they belong to.
TEdicaoPartidaMultipla::TEdicaoPartidaMultipla(QWidget *dono, int modo, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante)), modo_(modo)
{
    setObjectName(modo_ == 2 ? QStringLiteral("ManutencaoLctoContabil") : QStringLiteral("EdicaoPartidaMultipla"));
    setWindowTitle(modo_ == 2 ? QStringLiteral("Lançamentos Contábeis: Manutenção") : QStringLiteral("Partida múltipla: Edição"));
    btnOK->hide();
    // Must come before CriarControles, because it also brings up the shared lookup module; the
    // lookups built there take their tables from MDConsultas and would get null if the module did
    // not exist yet.
    PrepararDados();
    CriarControles();

    if (modo_ == 2) {
        // The maintenance deletes by its own road: large entries by statement.
        disconnect(btnExcluir, &QPushButton::clicked, this, nullptr);
        // The earlier connections from this button to the window have just been cut, so a click
        // runs one deletion and not two. btnExcluirClick calls the base handler itself when the
        // entry is small.
        connect(btnExcluir, &QPushButton::clicked, this,
                Protegido(this, QStringLiteral("TEdicaoPartidaMultipla::btnExcluirClick"), [this] { btnExcluirClick(); }));
        cbxFechamento->setEnabled(true);
    } else {
        // Deleting belongs to the maintenance mode; btnExcluirClick checks the mode too and does
        // nothing outside it.
        btnExcluir->hide();
        if (PersonalizacaoCliente(17))
            cbxFechamento->setEnabled(false);
    }
    AplicarParametros();

    for (TDBEdicao *e : findChildren<TDBEdicao *>())
        e->Loaded();
    edtNumlct->Loaded();
    edtData->Loaded();
    TabelaEdicao.open();
    viewObra.open();
    qrySCP.open();
    // Done after the works and partnership queries are open, since the lookups load their lists
    // from them.
    for (TDBEdicaoPesquisa *c : findChildren<TDBEdicaoPesquisa *>()) {
        c->Loaded();
        c->CarregarLista();
    }
    // Opened after the header, whose current record supplies NUMLCT, and after the lookup tables
    // its calculated columns read. Its afterOpen handler also sets dataLida_ and the first totals.
    qryLcba2.open();
    Inicializar();
    AtualizarRodape();
}

TEdicaoPartidaMultipla::~TEdicaoPartidaMultipla()
{
    // The child widgets are deleted here, while the datasets and data sources they are bound to
    // still exist. Left to Qt, they would go in the QWidget destructor, which runs after the
    // members of this class have been destroyed.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

// Sets up the header, the two read-only lists and the lines, with the events that keep the totals,
// and adds the lookup columns. None of these queries is opened here; the constructor does that
// once the controls are ready.
void TEdicaoPartidaMultipla::PrepararDados()
{
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from Lcba2Hdr"), QStringLiteral("where NUMLCT=:CHAVE")});
    // A typed entry is an ordinary one; an entry read keeps the kind its writer gave it.
    TabelaEdicao.onNewRecord.chain([](db::Dataset &d) {
        d.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("Comum"));
        d.fieldByName(QStringLiteral("Fechamento")).setValue(QStringLiteral("N"));
    });
    for (auto [d, sql] : {std::pair{&viewObra, "select Nome,Número,Data,DataInicio from vObra order by Nome"},
                          std::pair{&qrySCP, "SELECT * FROM SCP"}}) {
        d->setConnection(&ModuloDados->Empresa);
        d->setLockType(db::LockType::ReadOnly);
        // Converted as UTF-8 because the works query names the accented column Número.
        d->setSql(QString::fromUtf8(sql));
        AdicionarComponente(*d);
    }

    qryLcba2.setConnection(&ModuloDados->Empresa);
    qryLcba2.setTag(0);
    // With batch locking, posting a line leaves the change pending until the batch is written, so
    // lines can be typed and corrected before the entry is saved. ExcluirLancamentoDireto drops
    // such pending changes with cancelUpdates.
    qryLcba2.setLockType(db::LockType::BatchOptimistic);
    qryLcba2.setSql(QStringList{QStringLiteral("select A02_Numlct,A02_Codcta,A02_Coddoc,A02_D_c,A02_Valor,A02_Histor,Numcad,CONTACC ,id,NUMPLC"),
                                QStringLiteral(", Obra /*Linha 01*/"), QStringLiteral("from lcba2 "),
                                QStringLiteral("where A02_numlct=:NUMLCT"), QStringLiteral("order by id")});
    qryLcba2.setMasterSource(&dtsTabelaEdicao);
    qryLcba2.beforeOpen.set([this](db::Dataset &d) { DoBeforeOpen(d); });
    qryLcba2.afterOpen.set([this](db::Dataset &d) {
        DoAfterOpen(d);
        // The user is not asked for these two columns, so they may stay blank while a line is
        // typed; the plan is stamped on the lines by AoGravarRegistro.
        for (const char *nome : {"A02_Numlct", "NUMPLC"}) {
            db::Field &f = d.fieldByName(QString::fromLatin1(nome));
            f.setRequired(false);
            f.setVisible(false);
        }
        d.fieldByName(QStringLiteral("A02_Valor")).onValidate.chain([](db::Field &f) { ctb::ValidarValorDaPartida(f.asFloat()); });
        for (const char *nome : {"A02_Valor", "A02_D_c"})
            d.fieldByName(QString::fromLatin1(nome)).onChange.chain([this](db::Field &) { RecontarLinhaAtual(); });
        const db::Field *data = TabelaEdicao.findField(QStringLiteral("Data"));
        // Keeps the date the entry had when it was read, or a null date for a new one. It stays
        // put while the user edits the date: an entry read with 31 January and moved to 5 February
        // still has 31 January here, and the closed-period check receives both dates.
        dataLida_ = TabelaEdicao.state() == db::DatasetState::Insert || !data ? QDate() : data->asDateTime().date();
        CalcularTotais();
        // This only warns; the entry stays open for editing. With 1000 lines nothing is shown,
        // with 1001 the message appears.
        if (d.recordCount() > kLinhasDoLancamentoGrande)
            MensagemAdvertencia(QStringLiteral("Lançamento contém %1 partidas. A alteração do mesmo será extremamente demorada ou até "
                                               "mesmo poderá travar. Caso ocorra erro será preciso excluir o lançamento e refazer sua "
                                               "importação ou fazer um lançamento de ajuste.")
                                    .arg(d.recordCount()));
    });
    // The totals follow every change of a line's side or value, one line at a time.
    qryLcba2.afterScroll.chain([this](db::Dataset &) { ContarLinhaAtual(); });
    // The remembered side and value must describe the new line before its first change. If they
    // still held the line just left, say a debit of 100, typing 50 in the new one would make
    // RecontarLinhaAtual take that 100 out of the totals.
    qryLcba2.afterInsert.chain([this](db::Dataset &) { ContarLinhaAtual(); });
    qryLcba2.beforeCancel.chain([this](db::Dataset &d) {
        // Noted before the cancel, because afterwards the dataset has left the insert state and
        // the two cases could no longer be told apart.
        cancelandoInclusao_ = d.state() == db::DatasetState::Insert;
        totais_.Remover(ladoContado_, valorContado_);
    });
    // Completes what beforeCancel began. A debit of 100 edited to 150 has 150 taken out before the
    // cancel and 100 put back here. For a new credit of 40, the 40 is taken out and nothing is
    // added, since the line that becomes current was in the totals all along.
    qryLcba2.afterCancel.chain([this](db::Dataset &) {
        ContarLinhaAtual();
        // an edit given up brings its line's former values back; a new line given up leaves
        // the current line, already counted
        if (!cancelandoInclusao_)
            totais_.Adicionar(ladoContado_, valorContado_);
        AtualizarRodape();
    });
    // The line's share leaves the totals while its side and value are still remembered. The value
    // is then zeroed, so removing the same pair once more would take nothing out.
    qryLcba2.beforeDelete.chain([this](db::Dataset &) {
        totais_.Remover(ladoContado_, valorContado_);
        valorContado_ = 0;
    });
    // Remembers the line that becomes current without adding it, as the totals already include it.
    // When the last line is gone, the remembered pair is cleared.
    qryLcba2.afterDelete.chain([this](db::Dataset &) {
        ContarLinhaAtual();
        AtualizarRodape();
    });
    AdicionarComponente(qryLcba2);
    AdicionarComponente(dtsLcba2);

    AtualizarListasDoPlanoDeTrabalho();
    // Adds a column whose text is found in another table by the line's code and is not a column of
    // the lcba2 query. For instance, A02_Codcta is matched with a01_codcta, and the account's
    // a01_codred and a01_descta appear as A01_CodRed and Descta.
    auto procura = [this](const char *nome, const char *chave, db::Dataset *tabela, const char *chaveDaTabela, const char *resultado,
                          int tamanho) {
        db::Field &f = qryLcba2.addField(QString::fromLatin1(nome), db::FieldType::String, tamanho);
        f.setKind(db::FieldKind::Lookup);
        f.keyFields = QString::fromLatin1(chave);
        f.lookupDataset = tabela;
        f.lookupKeyFields = QString::fromUtf8(chaveDaTabela);
        f.lookupResultField = QString::fromLatin1(resultado);
    };
    db::Dataset *contas = MDConsultas ? &MDConsultas->qryPlanoContas : nullptr;
    procura("A01_CodRed", "A02_Codcta", contas, "a01_codcta", "a01_codred", 10);
    procura("Descta", "A02_Codcta", contas, "a01_codcta", "a01_descta", 32);
    procura("Desccc", "CONTACC", MDConsultas ? &MDConsultas->qryCentroCusto : nullptr, "CONTACC", "A09_DESCST", 50);
    procura("Nomecad", "Numcad", MDConsultas ? &MDConsultas->qryCadastro : nullptr, "Numcad", "Nomecad", 20);
    procura("NomedaObra", "Obra", &viewObra, "Número", "Nome", 60);
}

// Builds the header panel in two rows, then the grid, then the hidden controls that the grid shows
// inside its cells. Visibility that depends on company parameters is left to AplicarParametros.
void TEdicaoPartidaMultipla::CriarControles()
{
    auto *cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("pnlSuperior"));
    auto *linha1 = new QHBoxLayout;
    auto *linha2 = new QHBoxLayout;
    auto *pilha = new QVBoxLayout(cabecalho);
    pilha->setContentsMargins(0, 0, 0, 0);
    pilha->addLayout(linha1);
    pilha->addLayout(linha2);
    auto rotulo = [cabecalho](const char *nome, const QString &texto, QWidget *amigo) {
        auto *l = new QLabel(texto, cabecalho);
        l->setObjectName(QString::fromLatin1(nome));
        l->setBuddy(amigo);
        return l;
    };
    // Ties a code box and a lookup to the same header field, so a code may be typed or picked.
    // Each column is given as field, width and title separated by tabs, as in "SCP\t6\tSCP".
    auto pesquisa = [this, cabecalho](TDBEdicao *edt, const char *nome, const QString &campo, db::Dataset *tabela, const QString &chave,
                                      const QStringList &colunas) {
        auto *cbx = new TDBEdicaoPesquisa(cabecalho);
        cbx->setObjectName(QString::fromLatin1(nome));
        cbx->DefinirDataSource(&dtsTabelaEdicao);
        cbx->DefinirDataField(campo);
        cbx->LookupField = chave;
        cbx->Selected = colunas;
        cbx->CanBeBlank = true;
        cbx->DefinirLookupTable(tabela);
        edt->DefinirLinkCombo(cbx);
        edt->setMaximumWidth(60);
        return cbx;
    };

    edtNumlct = new TDBChave(cabecalho);
    edtNumlct->setObjectName(QStringLiteral("edtNumlct"));
    edtNumlct->DefinirDataSource(&dtsTabelaEdicao);
    edtNumlct->SearchField = QStringLiteral("NUMLCT");
    edtNumlct->setMaximumWidth(90);
    linha1->addWidget(rotulo("lblNumlct", QStringLiteral("Lcto nº:"), edtNumlct));
    linha1->addWidget(edtNumlct);
    edtData = new TDBDataHora(cabecalho);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->DefinirDataSource(&dtsTabelaEdicao);
    edtData->DefinirDataField(QStringLiteral("Data"));
    edtData->setMaximumWidth(110);
    linha1->addWidget(rotulo("lblData", QStringLiteral("Data:"), edtData));
    linha1->addWidget(edtData);
    edtFilial = new TDBEdicao(cabecalho, QStringLiteral("edtFilial"), &dtsTabelaEdicao, QStringLiteral("Filial"));
    cbxFilial = pesquisa(edtFilial, "cbxFilial", QStringLiteral("Filial"), MDConsultas ? &MDConsultas->qryFilial : nullptr,
                         QStringLiteral("filial"), {QStringLiteral("descfil\t40\tDescrição"), QStringLiteral("filial\t5\tFilial")});
    lblFilial = rotulo("lblFilial", QStringLiteral("Filial"), edtFilial);
    linha1->addWidget(lblFilial);
    linha1->addWidget(edtFilial);
    linha1->addWidget(cbxFilial, 1);
    edtSCP = new TDBEdicao(cabecalho, QStringLiteral("edtSCP"), &dtsTabelaEdicao, QStringLiteral("SCP"));
    cbxSCP = pesquisa(edtSCP, "cbxSCP", QStringLiteral("SCP"), &qrySCP, QStringLiteral("SCP"),
                      {QStringLiteral("Nome\t40\tNome"), QStringLiteral("SCP\t6\tSCP")});
    cbxSCP->MenuLookup = QStringLiteral("imcSCPConsulta");
    cbxSCP->MenuInsert = QStringLiteral("imcSCPEdicao");
    lblSCP = rotulo("lblSCP", QStringLiteral("SCP"), edtSCP);
    linha1->addWidget(lblSCP);
    linha1->addWidget(edtSCP);
    linha1->addWidget(cbxSCP, 1);
    cbxFechamento = new TDBCheckBox(cabecalho);
    cbxFechamento->setObjectName(QStringLiteral("cbxFechamento"));
    cbxFechamento->setText(QStringLiteral("Lançamento de encerramento de contas de resultado (Receitas e Despesas)"));
    // These are the letters stored in Fechamento. A new entry gets "N" in onNewRecord and so
    // starts unchecked.
    cbxFechamento->ValueChecked = QStringLiteral("S");
    cbxFechamento->ValueUnchecked = QStringLiteral("N");
    cbxFechamento->DefinirDataSource(&dtsTabelaEdicao);
    cbxFechamento->DefinirDataField(QStringLiteral("Fechamento"));
    linha2->addWidget(cbxFechamento);
    linha2->addStretch();
    btnContaPorCC = new QPushButton(QStringLiteral("Incluir conta com rateio por Centro de Custo"), cabecalho);
    btnContaPorCC->setObjectName(QStringLiteral("btnContaPorCC"));
    btnContaPorCC->hide();
    linha2->addWidget(btnContaPorCC);
    connect(btnContaPorCC, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoPartidaMultipla::btnContaPorCCClick"), [this] { btnContaPorCCClick(); }));
    AreaCliente()->addWidget(cabecalho);

    grdLcba2 = new TGradeEdicao(this);
    grdLcba2->setObjectName(QStringLiteral("grdLcba2"));
    // The columns come from the list below and not from the dataset, which lets AplicarParametros
    // take some out and keeps NUMPLC, id and the entry number off the grid.
    grdLcba2->setUseDatasetFields(false);
    grdLcba2->setSelected({QStringLiteral("A02_D_c\t5\tDB/CR"), QStringLiteral("A02_Codcta\t18\tConta"),
                           QStringLiteral("A01_CodRed\t10\tReduzido"), QStringLiteral("Descta\t32\tDescrição\tT"),
                           QStringLiteral("CONTACC\t10\tCentro de Custo"), QStringLiteral("Desccc\t50\tDescrição do Centro de Custo\tT"),
                           QStringLiteral("A02_Valor\t30\tValor"), QStringLiteral("Numcad\t7\tCadastro"), QStringLiteral("Nomecad\t20\tNome\tT"),
                           QStringLiteral("A02_Histor\t83\tHistórico"), QStringLiteral("A02_Coddoc\t21\tObservações"),
                           QStringLiteral("Obra\t10\tObra"), QStringLiteral("NomedaObra\t60\tNome da obra\tT")});
    // The cells lend the window's controls: the account, cost centre, person and works typed by
    // code and checked in their lookups, the account also picked by its reduced code.
    const auto celula = [this](TDBEdicao *&edt, TDBEdicaoPesquisa *&cbx, const char *nomeEdt, const char *nomeCbx, const QString &campo,
                               db::Dataset *tabela, const QString &chave, const QStringList &colunas) {
        cbx = new TDBEdicaoPesquisa(this);
        cbx->setObjectName(QString::fromLatin1(nomeCbx));
        cbx->hide();
        cbx->DefinirDataSource(&dtsLcba2);
        cbx->DefinirDataField(campo);
        cbx->LookupField = chave;
        cbx->Selected = colunas;
        cbx->CanBeBlank = true;
        // A shared list that is still closed is opened here, provided the company database is
        // connected. The works query is left out because the constructor opens it itself.
        if (tabela && tabela != &viewObra && !tabela->isActive() && ModuloDados && ModuloDados->Empresa.isConnected())
            tabela->open();
        cbx->DefinirLookupTable(tabela);
        // Without a name no code box is made and the caller's pointer stays as it was; the reduced
        // code uses this, being picked in a lookup alone.
        if (nomeEdt) {
            edt = new TDBEdicao(this, QString::fromLatin1(nomeEdt), &dtsLcba2, campo);
            edt->hide();
            edt->DefinirLinkCombo(cbx);
        }
    };
    db::Dataset *contas = MDConsultas ? &MDConsultas->qryPlanoContas : nullptr;
    TDBEdicao *semEdicao = nullptr;
    celula(edtCodcta, cbxCodcta, "edtCodcta", "cbxCodcta", QStringLiteral("A02_Codcta"), contas, QStringLiteral("a01_codcta"),
           {QStringLiteral("a01_descta\t40\tDescrição"), QStringLiteral("a01_codcta\t18\tConta"), QStringLiteral("Natureza\t10\tNatureza")});
    // Shows the reduced code but is bound to A02_Codcta by the full account code. A pick therefore
    // changes the line's account, and the reduced code column follows from it.
    celula(semEdicao, cbxCodRed, nullptr, "cbxCodRed", QStringLiteral("A02_Codcta"), contas, QStringLiteral("a01_codcta"),
           {QStringLiteral("a01_codred\t10\tReduzido"), QStringLiteral("a01_descta\t40\tDescrição")});
    celula(edtCONTACC, cbxCONTACC, "edtCONTACC", "cbxCONTACC", QStringLiteral("CONTACC"), MDConsultas ? &MDConsultas->qryCentroCusto : nullptr,
           QStringLiteral("CONTACC"), {QStringLiteral("A09_DESCST\t40\tDescrição"), QStringLiteral("CONTACC\t10\tCentro de custo")});
    celula(edtNumcadLinha, cbxNumcad, "edtNumcad", "cbxNumcad", QStringLiteral("Numcad"), MDConsultas ? &MDConsultas->qryCadastro : nullptr,
           QStringLiteral("Numcad"), {QStringLiteral("Nomecad\t40\tNome"), QStringLiteral("Numcad\t7\tCadastro")});
    celula(edtObra, cbxObra, "edtObra", "cbxObra", QStringLiteral("Obra"), &viewObra, QString::fromUtf8("Número"),
           {QStringLiteral("Nome\t40\tNome"), QString::fromUtf8("Número\t8\tNúmero"), QStringLiteral("Data\t10\tData"),
            QStringLiteral("DataInicio\t10\tInício")});
    // Each entry names a column and the control lent to its cells. The control is given by object
    // name, so these names must match the ones passed to celula above.
    grdLcba2->setControlType({QStringLiteral("A02_Codcta;CustomEdit;edtCodcta;F"), QStringLiteral("A01_CodRed;CustomEdit;cbxCodRed;F"),
                              QStringLiteral("CONTACC;CustomEdit;edtCONTACC;F"), QStringLiteral("Numcad;CustomEdit;edtNumcad;F"),
                              QStringLiteral("Obra;CustomEdit;edtObra;F")});
    grdLcba2->setDataSource(&dtsLcba2);
    grdLcba2->setShowFooter(true);
    ui::events(grdLcba2).onUpdateFooter.chain([this](QWidget *) { AtualizarRodape(); });
    AreaCliente()->addWidget(grdLcba2, 1);
    resize(900, 480);
}

// Hides the parts of the entry the company does not use. Header controls are made invisible, while
// grid columns are taken out of the column list; their fields remain in the dataset and keep the
// values they have.
void TEdicaoPartidaMultipla::AplicarParametros()
{
    for (QWidget *w : std::initializer_list<QWidget *>{lblFilial, edtFilial, cbxFilial})
        w->setVisible(UsaNaPartida("UsarFilialNaCtb"));
    for (QWidget *w : std::initializer_list<QWidget *>{lblSCP, edtSCP, cbxSCP})
        w->setVisible(UsaNaPartida("UsarSCPNaCtb"));
    if (UsaNaPartida("UsarSCPNaCtb"))
        cbxFilial->setMaximumWidth(195);
    // The split over cost centres needs the cost centres.
    btnContaPorCC->setVisible(UsaNaPartida("UsarCentroDeCustoNaCtb"));
    // A code and its description are hidden as a pair, so that no name column is left without the
    // code it explains.
    QStringList ocultas;
    if (!UsaNaPartida("UsarCadastroNaCtb"))
        ocultas << QStringLiteral("Numcad") << QStringLiteral("Nomecad");
    if (!UsaNaPartida("UsarCentroDeCustoNaCtb"))
        ocultas << QStringLiteral("CONTACC") << QStringLiteral("Desccc");
    if (!ocultas.isEmpty()) {
        QStringList colunas;
        // The field name is the text before the first tab: "Numcad\t7\tCadastro" gives Numcad,
        // which is then looked for among the hidden ones.
        for (const QString &c : grdLcba2->selected())
            if (!ocultas.contains(c.section(u'\t', 0, 0)))
                colunas << c;
        grdLcba2->setSelected(colunas);
    }
}

// Remembers the side and value with which the current line stands in the totals, without changing
// the totals. RecontarLinhaAtual and the cancel and delete events rely on this pair to take the
// line out again.
void TEdicaoPartidaMultipla::ContarLinhaAtual()
{
    // An insert into an entry without lines must still be read, so an empty dataset clears the
    // pair only when no insert is under way.
    if (!qryLcba2.isActive() || (qryLcba2.isEmpty() && qryLcba2.state() != db::DatasetState::Insert)) {
        ladoContado_.clear();
        valorContado_ = 0;
        return;
    }
    ladoContado_ = qryLcba2.fieldByName(QStringLiteral("A02_D_c")).asString();
    valorContado_ = qryLcba2.fieldByName(QStringLiteral("A02_Valor")).asFloat();
}

// Replaces the line's old share with the new one, and the order is essential: the remembered pair
// is removed before it is overwritten. A debit of 100 turned into a credit takes 100 off the
// debits and adds 100 to the credits, with no pass over the other lines.
void TEdicaoPartidaMultipla::RecontarLinhaAtual()
{
    totais_.Remover(ladoContado_, valorContado_);
    ContarLinhaAtual();
    totais_.Adicionar(ladoContado_, valorContado_);
    AtualizarRodape();
}

// Adds up the totals from nothing by walking all the lines. It serves after the lines are opened
// and after a failed save; between those, the events adjust the totals line by line.
void TEdicaoPartidaMultipla::CalcularTotais()
{
    totais_ = {};
    // Keeps the grid from following the cursor during the walk. Both the normal end and the
    // exception path enable the controls again, or the grid would stay frozen.
    qryLcba2.disableControls();
    try {
        for (qryLcba2.first(); !qryLcba2.eof(); qryLcba2.next())
            totais_.Adicionar(qryLcba2.fieldByName(QStringLiteral("A02_D_c")).asString(),
                              qryLcba2.fieldByName(QStringLiteral("A02_Valor")).asFloat());
        qryLcba2.first();
    } catch (...) {
        qryLcba2.enableControls();
        throw;
    }
    qryLcba2.enableControls();
    // The cursor is back on the first line, and the remembered pair has to describe that one
    // before anything is edited.
    ContarLinhaAtual();
    AtualizarRodape();
}

void TEdicaoPartidaMultipla::AtualizarRodape()
{
    if (grdLcba2) {
        const QStringList colunas = grdLcba2->selected();
        // The value column is found by name because its position shifts when AplicarParametros
        // removes the cost centre columns before it.
        for (int i = 0; i < colunas.size(); ++i)
            if (colunas[i].section(u'\t', 0, 0) == u"A02_Valor")
                grdLcba2->setFooterText(i, totais_.Rodape());
    }
    AtualizarControles();
}

// Answers from the running totals without reading the lines again, so any new way of changing a
// line must keep those totals up to date.
bool TEdicaoPartidaMultipla::PodeGravar()
{
    return totais_.PodeGravar();
}

void TEdicaoPartidaMultipla::btnContaPorCCClick()
{
    // Made at the first use and kept for the next ones; the window is its parent and deletes it.
    if (!dlgPorCC_)
        dlgPorCC_ = new TEdicaoContabilizacaoPorCC(this);
    dlgPorCC_->Preparar(&qryLcba2);
    // For an entry that is only being viewed, the switch to edit is handed over as a callback.
    // Opening the dialog does not by itself put the header in edit.
    if (TabelaEdicao.state() == db::DatasetState::Browse)
        dlgPorCC_->AntesDeRegistrar = [this] { TabelaEdicao.edit(); };
    if (ui::runModal(dlgPorCC_) == int(ui::ModalResult::Ok)) {
        // After the dialog is accepted, a blank line is started and the grid takes the focus, so
        // typing can go on from there.
        qryLcba2.append();
        grdLcba2->setFocus();
    }
    AtualizarRodape();
}

// Checks made before anything is written: the number of lines, the date, then the closed period.
// The date has to be valid before the last check, which is decided by it.
void TEdicaoPartidaMultipla::AntesDeGravarRegistro()
{
    ctb::VerificarQuantidadeDeLinhas(qryLcba2.recordCount(), TabelaEdicao.state() == db::DatasetState::Insert);
    const QDate nova = TabelaEdicao.fieldByName(QStringLiteral("Data")).asDateTime().date();
    // the plan of the lines and the closed period are both told by the date
    if (!nova.isValid())
        throw EErro(QStringLiteral("Informe a data do lançamento"));
    // Cleared first so that an authorisation from an earlier save or deletion is not carried into
    // the record of this one.
    autorizador_.clear();
    ctb::VerificarFechamentoContabil(ctb::DataDoGuardaDoLancamento(dataLida_, nova).startOfDay(), autorizador_);
}

// Brings the lines into their final form during the save. Blank sides are filled before the
// engine's check, so that it sees the same sides that will be stored.
void TEdicaoPartidaMultipla::AoGravarRegistro()
{
    const QDate data = TabelaEdicao.fieldByName(QStringLiteral("Data")).asDateTime().date();
    // A line left without a side is a debit, as the totals counted it.
    for (qryLcba2.first(); !qryLcba2.eof(); qryLcba2.next()) {
        db::Field &lado = qryLcba2.fieldByName(QStringLiteral("A02_D_c"));
        if (lado.asString().trimmed().isEmpty()) {
            // Each filled line is posted before moving on. Setting the side fires the recount,
            // which leaves the sums as they were: a line of 80 without a side was in the debits
            // and stays there.
            qryLcba2.edit();
            lado.setValue(QStringLiteral("D"));
            qryLcba2.post();
        }
    }
    // Every line through the engine's check at the entry's date, then stamped with its plan.
    ctb::TContabilizacao::ValidarLancamento(qryLcba2, data, 0, false);
    // Done at each save and for all the lines, not just new ones, because moving the entry to
    // another date may put it under another plan.
    ctb::TContabilizacao::AtribuirNUMPLC(qryLcba2, data);
}

void TEdicaoPartidaMultipla::AposGravarRegistro()
{
    ctb::RegistrarLancamentoEmPeriodoFechado(TabelaEdicao.fieldByName(QStringLiteral("Data")).asDateTime(), autorizador_,
                                             ctb::TabelaDoFechamento(ctb::TChamador::Manual), TabelaEdicao.fieldByName(QStringLiteral("NUMLCT")).asInteger());
}

// The header record is gone by now, so number, date and line count come from the values
// btnExcluirClick kept before deleting.
void TEdicaoPartidaMultipla::AposExcluirRegistro()
{
    ctb::RegistrarExclusaoDoLancamento(excluindo_, dataLida_, linhasExcluidas_);
    ctb::RegistrarLancamentoEmPeriodoFechado(dataLida_.startOfDay(), autorizador_, ctb::TabelaDoFechamento(ctb::TChamador::Manual), excluindo_);
}

// The failed save may have moved through the lines and filled in sides, so the totals are added up
// again from what the lines now hold.
void TEdicaoPartidaMultipla::AposFalhaAoGravar()
{
    CalcularTotais();
}

// Deletes the entry on screen, and only one that is being viewed: during an insert or an edit, or
// with no entry loaded, it does nothing. The closed period is checked against the date as read,
// and the entry's size then picks the way of deleting.
void TEdicaoPartidaMultipla::btnExcluirClick()
{
    if (modo_ != 2 || TabelaEdicao.state() != db::DatasetState::Browse || TabelaEdicao.isEmpty())
        return;
    // Deleting posted entries is the maintenance's own right, asked again at the deletion.
    if (TJanelaPrincipal *principal = JanelaPrincipal(); principal && !principal->ItemLiberado(kItemDaManutencao))
        throw EErro(QStringLiteral("Você não tem permissão para excluir lançamentos contábeis"));
    autorizador_.clear();
    ctb::VerificarFechamentoContabil(dataLida_.startOfDay(), autorizador_);
    // Kept before the deletion, since AposExcluirRegistro needs them once the record no longer
    // exists.
    excluindo_ = TabelaEdicao.fieldByName(QStringLiteral("NUMLCT")).asInteger();
    linhasExcluidas_ = qryLcba2.recordCount();
    if (linhasExcluidas_ <= kLinhasDaExclusaoPelaBase)
        TEdicaoBase::btnExcluirClick(btnExcluir);
    else
        ExcluirLancamentoDireto(excluindo_);
}

// Deletes a large entry by statement instead of line by line. It does not pass through the base
// handler, so it asks for confirmation itself, with No as the default answer, and hands the date
// and the authoriser to the engine's function.
void TEdicaoPartidaMultipla::ExcluirLancamentoDireto(int numlct)
{
    const QList<ui::ButtonSpec> botoes{{ui::ModalResult::Yes, QString()}, {ui::ModalResult::No, QString()}};
    if (ui::question(QGuiApplication::applicationDisplayName(), QStringLiteral("Você confirma a exclusão deste registro ?"), botoes,
                     ui::ModalResult::No)
        != ui::ModalResult::Yes)
        return;
    // Created after the question, so the wait cursor covers the deletion and not the time the user
    // takes to answer.
    TAmpulheta ampulheta;
    ctb::ExcluirLancamentoPorInstrucao(numlct, dataLida_, autorizador_);
    // Pending changes to lines that have just been deleted are dropped before the window moves to
    // a new record; otherwise they would still be waiting to be written.
    qryLcba2.cancelUpdates();
    AbrirNovoregistro();
}

// Opens the window in editing mode. An EAbort raised on the way means the opening was given up and
// ends here quietly; other exceptions go on to the caller.
void AbrirEdicaoPartidaMultipla(std::unique_ptr<TSolicitante> solicitante)
{
    try {
        MostrarForm(new TEdicaoPartidaMultipla(ui::mainWindow(), 1, std::move(solicitante)));
    } catch (const EAbort &) {
    }
}

// Opens the same window in mode 2, which brings its own title, the delete button and an enabled
// closing-entry check box. EAbort is treated as in AbrirEdicaoPartidaMultipla.
void AbrirManutencaoLancamentosContabeis(std::unique_ptr<TSolicitante> solicitante)
{
    try {
        MostrarForm(new TEdicaoPartidaMultipla(ui::mainWindow(), 2, std::move(solicitante)));
    } catch (const EAbort &) {
    }
}
