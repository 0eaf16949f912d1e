/*
 * Moves one active asset to another cost centre or place as of the server's current day. Leaving
 * the asset's box or lookup runs edtNumbemExit, which reads the current allocation into
 * centroAtual_ and localAtual_ and shows it. HaAlteracao compares the boxes with that pair, and
 * its answer switches Aplicar and decides whether OK and Aplicar write. GravarAlteracao then
 * stores both values in the day's BensContacc row. The pair has to be read for an asset before its
 * boxes are compared or written.
 */
#include "assets/vigencias/AlteracaoDeLocalECC.h"
#include "assets/contabilizacao/PesquisaDeContas.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TBensAlteracaoDeLocalECC::TBensAlteracaoDeLocalECC(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("BensAlteracaoDeLocalECC"));
    setWindowTitle(QStringLiteral("Bens - Alteração de Local e Centro de Custo "));
    auto *coluna = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    coluna->addLayout(campos);
    auto edicao = [this](const char *nome) {
        auto *e = new TEdicao(this);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    // the shared lists, opened once for every window that shows them
    auto compartilhada = [](db::Dataset *lista) {
        // The list belongs to MDConsultas and may already be open for another window, so it is
        // opened only when closed. A null list, when MDConsultas is null, is passed on as it is.
        if (lista && !lista->isActive())
            lista->open();
        return lista;
    };
    auto linha = [this, campos](const QString &rotulo, QLineEdit *e, TDBEdicaoPesquisa *c) {
        auto *l = new QHBoxLayout;
        l->addWidget(e);
        l->addWidget(c, 1);
        campos->addRow(rotulo, l);
    };
    edtNumbem = edicao("edtNumbem");
    edtNumbem->setMaximumWidth(100);
    qryBensAtivos.setConnection(&ModuloDados->Empresa);
    qryBensAtivos.setLockType(db::LockType::ReadOnly);
    // A null SITBEM counts as active, the same condition edtNumbemExit applies. The two must stay
    // alike, or the lookup would offer assets that edtNumbemExit then refuses.
    qryBensAtivos.setSql(QStringLiteral("select DESRESBEM, NUMBEM from BENS where SITBEM='A' or SITBEM is null order by DESRESBEM, NUMBEM"));
    qryBensAtivos.open();
    cbxNumbem = assets::PesquisaDoCodigo(edtNumbem, &qryBensAtivos, QStringLiteral("NUMBEM"),
                                         {QString::fromUtf8("DESRESBEM\t40\tDescrição"), QString::fromUtf8("NUMBEM\t8\tNúmero")}, this,
                                         QStringLiteral("cbxNumbem"));
    linha(QStringLiteral("Bem (apenas bens ativos)"), edtNumbem, cbxNumbem);
    edtContacc = edicao("edtContacc");
    edtContacc->setMaxLength(30);
    edtContacc->setMaximumWidth(120);
    cbxContacc = assets::PesquisaDoCodigo(edtContacc, compartilhada(MDConsultas ? &MDConsultas->qryCentroCusto : nullptr),
                                          QStringLiteral("CONTACC"),
                                          {QString::fromUtf8("A09_DESCST\t40\tDescrição"), QStringLiteral("CONTACC\t16\tCentro de custo")},
                                          this, QStringLiteral("cbxContacc"));
    linha(QStringLiteral("Novo centro de custo"), edtContacc, cbxContacc);
    edtLocal = edicao("edtLocal");
    edtLocal->setMaxLength(3);
    edtLocal->setMaximumWidth(120);
    cbxLocal = assets::PesquisaDoCodigo(edtLocal, compartilhada(MDConsultas ? &MDConsultas->qryLocal : nullptr), QStringLiteral("LOCAL"),
                                        {QString::fromUtf8("DESCLOC\t40\tDescrição"), QStringLiteral("LOCAL\t6\tLocal")}, this,
                                        QStringLiteral("cbxLocal"));
    linha(QStringLiteral("Novo local"), edtLocal, cbxLocal);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnAplicar = new QPushButton(QStringLiteral("Aplicar"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    // No asset has been read yet, so there is nothing to compare and nothing to apply.
    btnAplicar->setEnabled(false);
    for (QPushButton *b : {btnOK, btnCancelar, btnAplicar})
        botoes->addWidget(b);
    coluna->addStretch();
    coluna->addLayout(botoes);
    // leaving the number shows the asset's current allocation; leaving the lookup too, when
    // another asset was picked there
    edtNumbem->OnExit.set([this](QObject *) {
        ExecutarProtegido(this, QStringLiteral("TBensAlteracaoDeLocalECC::edtNumbemExit"), [this] { edtNumbemExit(); });
    });
    cbxNumbem->OnExit.set([this](QObject *) {
        // Passing through the lookup without picking another asset must not reload: with asset 12
        // read and still 12 in the box, a cost centre already typed stays. Picking 15 makes bem()
        // differ from bemLido_ and reads that asset.
        if (bem() != bemLido_)
            ExecutarProtegido(this, QStringLiteral("TBensAlteracaoDeLocalECC::edtNumbemExit"), [this] { edtNumbemExit(); });
    });
    // leaving a box or its lookup tells whether there is a change to apply
    for (TEventoNotificacao *saida : {&edtContacc->OnExit, &cbxContacc->OnExit, &edtLocal->OnExit, &cbxLocal->OnExit})
        saida->set([this](QObject *) { AtualizarAplicar(); });
    connect(btnOK, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TBensAlteracaoDeLocalECC::btnOKClick"), [this] { btnOKClick(); }));
    connect(btnAplicar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TBensAlteracaoDeLocalECC::btnAplicarClick"), [this] { btnAplicarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });
    resize(520, 180);
    InicializarCustomizacao();
}

// qryBensAtivos is a member and goes right after this body, while Qt deletes child widgets only
// later, in the base destructor. Without the explicit delete the lookup would outlive its list.
// The other two lookups show lists held by MDConsultas, so they can wait.
TBensAlteracaoDeLocalECC::~TBensAlteracaoDeLocalECC()
{
    // the asset lookup goes before the list it shows
    delete cbxNumbem;
    cbxNumbem = nullptr;
}

// The number in the box, or 0 when the text is empty, not a whole number or too large for an int:
// " 12 " gives 12, "12a" gives 0. A negative number comes back as typed, which is why callers test
// for more than 0.
int TBensAlteracaoDeLocalECC::bem() const
{
    bool ok = false;
    const int n = edtNumbem->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

void TBensAlteracaoDeLocalECC::edtNumbemExit()
{
    centroAtual_.clear();
    localAtual_.clear();
    // Noted before the query, so an asset refused below is not queried again when the lookup is
    // left with the same number.
    bemLido_ = bem();
    if (bem() > 0) {
        db::Dataset d(QStringLiteral("qryCentroDeCustoAtual"));
        d.setConnection(&ModuloDados->Empresa);
        // active assets only; the server's day decides which allocation is current
        d.setSql(QStringLiteral("select dbo.ObterCentroDeCustoBem(NUMBEM, getdate()) as contacc, "
                                "dbo.ObterLocalBem(NUMBEM, getdate()) as Local from BENS where NUMBEM=:NUMBEM and "
                                "(SITBEM='A' or SITBEM is null)"));
        d.paramByName(QStringLiteral("NUMBEM")).setValue(bem());
        d.open();
        // The lookup lists active assets only, but the box takes any number, so an unknown or
        // inactive one is caught here. With no number above 0 the query is skipped and both boxes
        // end up empty.
        if (d.isEmpty())
            throw EErro(QString::fromUtf8("O bem %1 não existe ou não está ativo").arg(bem()));
        // Trimmed like the texts in HaAlteracao, so that padding from the database does not pass
        // for a change.
        centroAtual_ = d.field(0).asString().trimmed();
        localAtual_ = d.field(1).asString().trimmed();
    }
    edtContacc->setText(centroAtual_);
    edtLocal->setText(localAtual_);
    assets::MostrarDescricao(cbxContacc, centroAtual_);
    assets::MostrarDescricao(cbxLocal, localAtual_);
    // The boxes now hold exactly the stored allocation, so there is no change until one of them is
    // edited.
    btnAplicar->setEnabled(false);
}

// An empty box means "keep the current one", not "remove it". With 101 and A1 stored, typing 102
// as the cost centre is a change, while emptying either box is not. The comparison is
// case-sensitive, so a1 against A1 counts as a change.
bool TBensAlteracaoDeLocalECC::HaAlteracao() const
{
    const QString centro = edtContacc->text().trimmed(), local = edtLocal->text().trimmed();
    return bem() > 0 && ((!local.isEmpty() && local != localAtual_) || (!centro.isEmpty() && centro != centroAtual_));
}

void TBensAlteracaoDeLocalECC::AtualizarAplicar()
{
    btnAplicar->setEnabled(HaAlteracao());
}

// A row carries both values, so the one left empty is filled from the current allocation: with 101
// and A1 stored, 102 typed and the place emptied, the row gets 102 and A1.
void TBensAlteracaoDeLocalECC::GravarAlteracao()
{
    const QString centro = edtContacc->text().trimmed().isEmpty() ? centroAtual_ : edtContacc->text().trimmed();
    const QString local = edtLocal->text().trimmed().isEmpty() ? localAtual_ : edtLocal->text().trimmed();
    // Midnight of the server's day, not the workstation's clock. The update below matches Data
    // exactly, so a time of day here would make a second change on the same day miss the first
    // one's row and insert another.
    const QVariant hoje = QDateTime(ModuloDados->ObterDataServidor(), QTime(0, 0));
    // The update and the insert share one transaction, and an exception in either leaves before
    // the commit.
    db::TransactionGuard t(ModuloDados->Empresa);
    db::Dataset d(QStringLiteral("qryBensContacc"));
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("update BensContacc set Contacc=:C, Local=:L where NUMBEM=:N and Data=:D"));
    // A value that is empty both in its box and in the current allocation is stored as null, not
    // as an empty text.
    d.paramByName(QStringLiteral("C")).setValue(centro.isEmpty() ? QVariant() : QVariant(centro));
    d.paramByName(QStringLiteral("L")).setValue(local.isEmpty() ? QVariant() : QVariant(local));
    d.paramByName(QStringLiteral("N")).setValue(bem());
    d.paramByName(QStringLiteral("D")).setValue(hoje);
    d.execSQL();
    // No row touched means the asset has no row for today yet. The insert is a new statement, so
    // its four parameters are set again.
    if (d.rowsAffected() == 0) {
        d.setSql(QStringLiteral("insert into BensContacc (NUMBEM, Data, Contacc, Local) values (:N, :D, :C, :L)"));
        d.paramByName(QStringLiteral("C")).setValue(centro.isEmpty() ? QVariant() : QVariant(centro));
        d.paramByName(QStringLiteral("L")).setValue(local.isEmpty() ? QVariant() : QVariant(local));
        d.paramByName(QStringLiteral("N")).setValue(bem());
        d.paramByName(QStringLiteral("D")).setValue(hoje);
        d.execSQL();
    }
    t.commit();
}

// Without a change OK just closes. If the write throws, close() is not reached and the window
// stays open with what was typed.
void TBensAlteracaoDeLocalECC::btnOKClick()
{
    if (HaAlteracao())
        GravarAlteracao();
    close();
}

// After a write the same asset is read again, which shows the stored allocation and turns Aplicar
// off. With nothing to write the number is cleared first, so the reading finds no asset and
// empties both boxes.
void TBensAlteracaoDeLocalECC::btnAplicarClick()
{
    if (HaAlteracao())
        GravarAlteracao();
    else
        edtNumbem->clear();
    edtNumbemExit();
}

void AbrirBensAlteracaoDeLocalECC(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TBensAlteracaoDeLocalECC(ui::mainWindow(), std::move(solicitante)));
}
