/*
 * Builds the window that edits one student of one class, with a grid of the student's other
 * scholarships below. TabelaEdicao holds the AlunosDaTurma row found by class and student, and is
 * the master of qryOutrasBolsas, which follows it through its Aluno and Turma parameters. The
 * constructor creates the bound controls, then configures the queries, then opens them, and calls
 * Inicializar last. After that, control passes through two handlers: the new-record button, which
 * carries the class over, and leaving the student's code, which swaps a started insertion for the
 * stored record if there is one.
 */
#include "masterdata/treinamento/EdicaoAlunosDaTurma.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "masterdata/ColunaDeMarcacao.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>

TEdicaoAlunosDaTurma::TEdicaoAlunosDaTurma(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoAlunosDaTurma"));
    setWindowTitle(QStringLiteral("Alunos da turma: Edição"));
    btnOK->hide();

    auto *grade = new QGridLayout;
    grade->setContentsMargins(8, 8, 8, 8);
    int linha = 0;
    // The label lands on the row that linha holds at the moment of the call, so it must be created
    // before the control whose placement advances linha. Two pairs share a row when only the
    // second one uses linha++, as with "Valor da matrícula" in column 1 and "% Aluno" in column 3.
    auto rotulo = [&](const QString &texto, int coluna = 0) {
        auto *l = new QLabel(texto, this);
        grade->addWidget(l, linha, coluna);
        return l;
    };
    auto edicao = [this](TDBEdicao *&e, const char *nome, const QString &campo) {
        e = new TDBEdicao(this, QString::fromLatin1(nome), &dtsTabelaEdicao, campo);
        return e;
    };
    // Joins a code edit and a search combo over the same field, so the code can be typed or picked
    // by description. The combo looks up its value in column `chave` of `tabela`, and both
    // controls get the same consultation and inclusion menu names. The edit passed in must already
    // exist, which is why the calls nest edicao inside pesquisa.
    auto pesquisa = [this](TDBEdicao *edt, TDBEdicaoPesquisa *&cbx, const char *nome, const QString &campo,
                           db::Dataset &tabela, const QString &chave, const QStringList &colunas, const QString &consulta,
                           const QString &inclusao) {
        cbx = new TDBEdicaoPesquisa(this);
        cbx->setObjectName(QString::fromLatin1(nome));
        cbx->DefinirDataSource(&dtsTabelaEdicao);
        cbx->DefinirDataField(campo);
        cbx->LookupField = chave;
        cbx->Selected = colunas;
        cbx->DefinirLookupTable(&tabela);
        edt->DefinirLinkCombo(cbx);
        edt->setMaximumWidth(90);
        for (TControleComPesquisa *c : {static_cast<TControleComPesquisa *>(edt), static_cast<TControleComPesquisa *>(cbx)}) {
            c->MenuLookup = consulta;
            c->MenuInsert = inclusao;
        }
        auto *l = new QHBoxLayout;
        l->addWidget(edt);
        l->addWidget(cbx, 1);
        return l;
    };
    auto caixa = [this](TDBCaixaMarcacao *&c, const char *nome, const QString &texto, const QString &campo) {
        c = new TDBCaixaMarcacao(texto, this);
        c->setObjectName(QString::fromLatin1(nome));
        c->Ligar(&dtsTabelaEdicao, campo);
        return c;
    };

    rotulo(QStringLiteral("Turma"));
    grade->addLayout(pesquisa(edicao(edtTurma, "edtTurma", QStringLiteral("Turma")), cbxTurma, "cbxTurma",
                              QStringLiteral("Turma"), qryTurmas, QStringLiteral("Código da turma"),
                              {QStringLiteral("Turma\t50\tTurma"), QStringLiteral("Código da turma\t10\tCódigo")},
                              QStringLiteral("imtTurmaConsulta"), QStringLiteral("imtEdicaoTurma")),
                     linha++, 1, 1, 3);
    rotulo(QStringLiteral("Aluno"));
    grade->addLayout(pesquisa(edicao(edtAluno, "edtAluno", QStringLiteral("Aluno")), cbxAluno, "cbxAluno",
                              QStringLiteral("Aluno"), qryCadastro, QStringLiteral("NUMCAD"),
                              {QStringLiteral("NOMECAD\t50\tNome"), QStringLiteral("NUMCAD\t9\tNúmero")},
                              QStringLiteral("CadastroGeralConsulta"), QStringLiteral("CadastroGeralEdicao")),
                     linha++, 1, 1, 3);
    rotulo(QStringLiteral("Participação"));
    grade->addLayout(pesquisa(edicao(edtParticipacao, "edtParticipacao", QStringLiteral("Participação")), cbxParticipacao,
                              "cbxParticipacao", QStringLiteral("Participação"), qryParticipacao, QStringLiteral("Código"),
                              {QStringLiteral("Descrição\t40\tDescrição"), QStringLiteral("Código\t10\tCódigo")},
                              QStringLiteral("imtConsultaFormaParticipacao"), QStringLiteral("imtEdicaoFormaParticipacao")),
                     linha++, 1, 1, 3);
    rotulo(QStringLiteral("Valor da matrícula"));
    grade->addWidget(edicao(edtValorDaMatricula, "edtValorDaMatricula", QStringLiteral("ValorDaMatricula")), linha, 1);
    rotulo(QStringLiteral("% Aluno"), 2);
    grade->addWidget(edicao(edtPorcentualAluno, "edtPorcentualAluno", QStringLiteral("Porcentual Aluno")), linha++, 3);
    rotulo(QStringLiteral("Carga horária"));
    grade->addWidget(edicao(edtCargaHoraria, "edtCargaHoraria", QStringLiteral("CargaHoraria")), linha, 1);
    rotulo(QStringLiteral("% Empresa"), 2);
    grade->addWidget(edicao(edtPorcentualEmpresa, "edtPorcentualEmpresa", QStringLiteral("Porcentual Empresa")), linha++, 3);
    rotulo(QStringLiteral("Primeira etapa"));
    grade->addWidget(edicao(edtPrimeiraEtapa, "edtPrimeiraEtapa", QStringLiteral("Primeira Etapa")), linha, 1);
    rotulo(QStringLiteral("Segunda etapa"), 2);
    grade->addWidget(edicao(edtSegundaEtapa, "edtSegundaEtapa", QStringLiteral("Segunda Etapa")), linha++, 3);
    rotulo(QStringLiteral("Tipo de bolsa"));
    grade->addWidget(edicao(edtTipoDeBolsa, "edtTipoDeBolsa", QStringLiteral("TipoDeBolsa")), linha++, 1);
    rotulo(QStringLiteral("Organização"));
    grade->addLayout(pesquisa(edicao(edtOrganizacao, "edtOrganizacao", QStringLiteral("Organização")), cbxOrganizacao,
                              "cbxOrganizacao", QStringLiteral("Organização"), qryCadastro, QStringLiteral("NUMCAD"),
                              {QStringLiteral("NOMECAD\t50\tNome"), QStringLiteral("NUMCAD\t9\tNúmero")},
                              QStringLiteral("CadastroGeralConsulta"), QStringLiteral("CadastroGeralEdicao")),
                     linha++, 1, 1, 3);
    // Organisation and participation may be left empty. The class and student combos do not get
    // this setting; those two fields are the key by which the record is found.
    cbxOrganizacao->CanBeBlank = true;
    cbxParticipacao->CanBeBlank = true;
    rotulo(QStringLiteral("Valor empresa"));
    grade->addWidget(edicao(edtValorEmpresa, "edtValorEmpresa", QStringLiteral("Valor Empresa")), linha, 1);
    auto *marcas = new QHBoxLayout;
    marcas->addWidget(caixa(chkEmpresaPorcentual, "chkEmpresaPorcentual", QStringLiteral("%"), QStringLiteral("EmpresaPorcentual")));
    marcas->addWidget(caixa(chkOrgRespMatricula, "chkOrgRespMatricula", QStringLiteral("Vai pagar matrícula: "),
                            QStringLiteral("OrgRespMatricula")));
    grade->addLayout(marcas, linha++, 2, 1, 2);
    auto *taxas = new QHBoxLayout;
    taxas->addWidget(caixa(chkTaxaPaga, "chkTaxaPaga", QStringLiteral("Taxa paga"), QStringLiteral("Taxa Paga")));
    taxas->addWidget(caixa(chkDA, "chkDA", QStringLiteral("DA"), QStringLiteral("DA")));
    taxas->addWidget(caixa(chkSeguro, "chkSeguro", QStringLiteral("Seguro"), QStringLiteral("Seguro")));
    taxas->addStretch();
    grade->addLayout(taxas, linha++, 1, 1, 3);
    rotulo(QStringLiteral("Observações"))->setAlignment(Qt::AlignTop);
    memObs = new QPlainTextEdit(this);
    memObs->setObjectName(QStringLiteral("memObs"));
    memObs->setMaximumHeight(60);
    auto *ligacao = new ui::FieldLink(memObs);
    // The signal blocker keeps text written by the link from firing textChanged. Without it,
    // merely showing a record would run the handler below and put the dataset into editing as if
    // the user had typed.
    ligacao->setAccess({[this] { return memObs->toPlainText(); },
                        [this](const QString &t) {
                            const QSignalBlocker b(memObs);
                            memObs->setPlainText(t);
                        }});
    ligacao->setDataSource(&dtsTabelaEdicao);
    ligacao->setFieldName(QStringLiteral("Obs"));
    // Reached by changes made in the control itself. The record is marked as modified only if the
    // link is active and the dataset accepts editing.
    connect(memObs, &QPlainTextEdit::textChanged, this, [ligacao] {
        if (ligacao->active() && ligacao->edit())
            ligacao->setModified();
    });
    grade->addWidget(memObs, linha++, 1, 1, 3);
    AreaCliente()->addLayout(grade);

    auto *bolsas = new QGroupBox(QStringLiteral("Outras bolsas"), this);
    bolsas->setObjectName(QStringLiteral("gbxOutrasBolsas"));
    auto *layoutBolsas = new QVBoxLayout(bolsas);
    grdOutrasBolsas = new TGradeEdicao(bolsas);
    grdOutrasBolsas->setObjectName(QStringLiteral("grdOutrasBolsas"));
    grdOutrasBolsas->setUseDatasetFields(false);
    // Each entry gives field name, width and title, separated by tabs. The order matters beyond
    // appearance, since the checkbox delegates below are attached by position: counting from 0,
    // EmpresaPorcentual is column 2 and OrgRespMatricula is column 5. Moving or inserting a column
    // means changing those indexes too.
    grdOutrasBolsas->setSelected({QStringLiteral("TipoDeBolsa\t6\tTipo de bolsa"), QStringLiteral("Valor Empresa\t12\tValor empresa"),
                                  QStringLiteral("EmpresaPorcentual\t3\t%"), QStringLiteral("Organização\t9\tOrganização"),
                                  QStringLiteral("Nome\t30\tNome"), QStringLiteral("OrgRespMatricula\t8\tMatrícula")});
    grdOutrasBolsas->setDataSource(&dtsOutrasBolsas);
    // A ticked cell stands for "S" and an unticked one for "N", the same letters the new-record
    // handlers write.
    grdOutrasBolsas->setItemDelegateForColumn(2, new TColunaDeMarcacao(grdOutrasBolsas, QStringLiteral("S"), QStringLiteral("N")));
    grdOutrasBolsas->setItemDelegateForColumn(5, new TColunaDeMarcacao(grdOutrasBolsas, QStringLiteral("S"), QStringLiteral("N")));
    layoutBolsas->addWidget(grdOutrasBolsas);
    AreaCliente()->addWidget(bolsas, 1);
    resize(600, 560);

    auto consulta = [this](db::Dataset &d, db::Connection &conexao, const QString &sql) {
        d.setConnection(&conexao);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        AdicionarComponente(d);
    };
    consulta(qryTurmas, ModuloDados->Empresa, ConsultaDasTurmasAtivas);
    consulta(qryParticipacao, ModuloDados->Empresa,
             QStringLiteral("select Descrição, Código from FormaParticipação where Status='A' order by Descrição"));
    // One dataset serves the student combo, the organisation combo and the Nome lookup of the
    // scholarships grid, so a change to its columns or filter reaches all three. It is read on the
    // Geral connection, while the other queries here use Empresa.
    consulta(qryCadastro, ModuloDados->Geral, QStringLiteral("select NOMECAD, NUMCAD from CADASTRO order by NOMECAD"));

    // The other scholarships: applied after the student, Aluno and Turma filled from it.
    qryOutrasBolsas.setConnection(&ModuloDados->Empresa);
    qryOutrasBolsas.setTag(0);
    // Batch locking keeps posted rows in the dataset until they are applied, so scholarships typed
    // in the grid are not written one by one ahead of the student they belong to.
    qryOutrasBolsas.setLockType(db::LockType::BatchOptimistic);
    qryOutrasBolsas.setSql(
        QStringLiteral("select * from OutrasBolsas where Aluno=:Aluno and Turma=:Turma order by Id_Tabela"));
    qryOutrasBolsas.setMasterSource(&dtsTabelaEdicao);
    qryOutrasBolsas.beforeOpen.set([this](db::Dataset &d) { DoBeforeOpen(d); });
    qryOutrasBolsas.afterOpen.set([this](db::Dataset &d) { DoAfterOpen(d); });
    qryOutrasBolsas.onNewRecord.set([](db::Dataset &d) {
        d.fieldByName(QStringLiteral("EmpresaPorcentual")).setValue(QStringLiteral("N"));
        d.fieldByName(QStringLiteral("OrgRespMatricula")).setValue(QStringLiteral("N"));
    });
    // Nome is no column of OutrasBolsas: it is computed by finding the row's Organização among the
    // NUMCAD values of qryCadastro and taking NOMECAD. With Organização 120, the grid shows the
    // NOMECAD of the registration whose NUMCAD is 120. The field has to be defined before the
    // query opens.
    db::Field &nome = qryOutrasBolsas.addField(QStringLiteral("Nome"), db::FieldType::String, 60);
    nome.setKind(db::FieldKind::Lookup);
    nome.keyFields = QStringLiteral("Organização");
    nome.lookupDataset = &qryCadastro;
    nome.lookupKeyFields = QStringLiteral("NUMCAD");
    nome.lookupResultField = QStringLiteral("NOMECAD");
    AdicionarComponente(dtsOutrasBolsas);
    AdicionarComponente(qryOutrasBolsas);

    // The flags of a new student are off until ticked; the defaults alone make no change.
    TabelaEdicao.onNewRecord.set([](db::Dataset &d) {
        for (const char *campo : {"EmpresaPorcentual", "Taxa Paga", "DA", "Seguro", "OrgRespMatricula"})
            d.fieldByName(QString::fromUtf8(campo)).setValue(QStringLiteral("N"));
    });
    // These must stay the same fields and letters as in the handler above, because this table is
    // what tells a default from something the user entered. The keys are in upper case, so "Taxa
    // Paga" is stored as "TAXA PAGA".
    ValoresPadrao.emplace();
    for (const char *campo : {"EmpresaPorcentual", "Taxa Paga", "DA", "Seguro", "OrgRespMatricula"})
        ValoresPadrao->insert(QString::fromUtf8(campo).toUpper(), QStringLiteral("N"));

    // CHAVE1 is the class and CHAVE2 the student. BuscarAlunoDaTurma fills them in this order, so
    // the two places must change together.
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from AlunosDaTurma"),
                                    QStringLiteral("where Turma=:CHAVE1 and Aluno=:CHAVE2")});
    for (TDBEdicao *e : findChildren<TDBEdicao *>())
        e->Loaded();
    // The main table opens first because it is the master of the scholarships. The lookup queries
    // come next, since the combos' lists are loaded from them, and qryOutrasBolsas comes last,
    // when both its master and the registrations behind Nome are open.
    TabelaEdicao.open();
    for (db::Dataset *d : {&qryTurmas, &qryParticipacao, &qryCadastro})
        d->open();
    for (TDBEdicaoPesquisa *c : {cbxTurma, cbxAluno, cbxParticipacao, cbxOrganizacao}) {
        c->Loaded();
        c->CarregarLista();
    }
    qryOutrasBolsas.open();
    // The check waits until the user leaves the student's code, when the number is complete,
    // rather than running at each key.
    edtAluno->OnExit.chain([this](QObject *) { BuscarAlunoDaTurma(); });

    // "Novo" is this window's own.
    disconnect(btnIncluir, &QPushButton::clicked, this, nullptr);
    // The earlier connections from this button to the window were just removed; otherwise one
    // click would also run the base's handler. Protegido wraps the call, and btnIncluirClick
    // invokes the base's step itself.
    connect(btnIncluir, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoAlunosDaTurma::btnIncluirClick"), [this] { btnIncluirClick(); }));
    Inicializar();
}

void TEdicaoAlunosDaTurma::btnIncluirClick()
{
    // The class is copied before the base's step, because that step moves the table to a new row
    // and the old value could no longer be read.
    const QVariant turma = TabelaEdicao.isActive() ? TabelaEdicao.fieldByName(QStringLiteral("Turma")).value() : QVariant();
    TEdicaoBase::btnIncluirClick();
    // The base's step may end without a new row, and then nothing may be written into the record
    // on screen. With no class to carry over, the new record stays as the base left it.
    if (TabelaEdicao.state() != db::DatasetState::Insert || turma.isNull())
        return;
    db::Field &campo = TabelaEdicao.fieldByName(QStringLiteral("Turma"));
    {
        // Changes are ignored just for this assignment; the flag gets its former value back at the
        // end of the block. If class T1 was on screen, the new row now starts with Turma T1 and
        // the cursor goes to the student's code.
        TValorTemporario ignorando(IgnorarAlteracoes, true);
        campo.setValue(turma);
    }
    // the kept class alone is no change of the new record
    GuardarValorPadrao(campo);
    AtualizarControles();
    edtAluno->setFocus();
}

void TEdicaoAlunosDaTurma::BuscarAlunoDaTurma()
{
    // Only an insertion made by the user is examined. In a record already loaded, the student
    // naturally exists in the class, and reloading it would throw away the edits in progress.
    if (!Interativo || TabelaEdicao.state() != db::DatasetState::Insert)
        return;
    const db::Field &turma = TabelaEdicao.fieldByName(QStringLiteral("Turma"));
    const db::Field &aluno = TabelaEdicao.fieldByName(QStringLiteral("Aluno"));
    // Both halves of the key are needed; with either one missing there is nothing to look up yet.
    if (turma.isNull() || aluno.isNull())
        return;
    db::Dataset existe;
    existe.setConnection(&ModuloDados->Empresa);
    existe.setLockType(db::LockType::ReadOnly);
    existe.setSql(QStringLiteral("select Turma from AlunosDaTurma where Turma=:Turma and Aluno=:Aluno"));
    existe.paramByName(QStringLiteral("Turma")).setValue(turma.value());
    existe.paramByName(QStringLiteral("Aluno")).setValue(aluno.value());
    existe.open();
    // No such student in the class: the insertion simply goes on.
    if (existe.isEmpty())
        return;
    // `turma` and `aluno` refer to fields of the row about to be cancelled, so their values are
    // copied out first. They are needed again as the parameters of the reopened query.
    const QVariant codigoDaTurma = turma.value();
    const QVariant numeroDoAluno = aluno.value();
    {
        // only the two keys were typed: nothing to ask about
        TValorTemporario naoInterativo(Interativo, false);
        // The started insertion has to be dropped before the table is closed and reopened on the
        // existing key. For class T1 and student 57 already stored, CHAVE1 becomes T1, CHAVE2
        // becomes 57, and the user goes on editing that record instead of adding a second one.
        // Interativo returns to its earlier value when the block ends.
        DataSetsCancel();
        TabelaEdicao.close();
        TabelaEdicao.paramByName(QStringLiteral("CHAVE1")).setValue(codigoDaTurma);
        TabelaEdicao.paramByName(QStringLiteral("CHAVE2")).setValue(numeroDoAluno);
        TabelaEdicao.open();
    }
    // Done after the block, so the controls and the record-shown step run with Interativo
    // restored.
    AtualizarControles();
    ExecutarAoMostrarRegistro();
}

void AbrirEdicaoAlunosDaTurma(std::unique_ptr<TSolicitante> solicitante)
{
    // The window takes over the requester and has the main window as its owner.
    MostrarForm(new TEdicaoAlunosDaTurma(ui::mainWindow(), std::move(solicitante)));
}
