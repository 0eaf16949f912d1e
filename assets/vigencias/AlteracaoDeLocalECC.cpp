#include "assets/vigencias/AlteracaoDeLocalECC.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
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
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    edtNumbem = edicao("edtNumbem");
    edtNumbem->setMaximumWidth(100);
    campos->addRow(QStringLiteral("Bem (apenas bens ativos)"), edtNumbem);
    lblDescricao = new QLabel(this);
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    campos->addRow(QString(), lblDescricao);
    edtContacc = edicao("edtContacc");
    edtContacc->setMaxLength(30);
    campos->addRow(QStringLiteral("Novo centro de custo"), edtContacc);
    edtLocal = edicao("edtLocal");
    edtLocal->setMaxLength(3);
    campos->addRow(QStringLiteral("Novo local"), edtLocal);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnAplicar = new QPushButton(QStringLiteral("Aplicar"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    btnAplicar->setEnabled(false);
    for (QPushButton *b : {btnOK, btnCancelar, btnAplicar})
        botoes->addWidget(b);
    coluna->addStretch();
    coluna->addLayout(botoes);
    connect(edtNumbem, &QLineEdit::editingFinished, this,
            [this] { ExecutarProtegido(this, QStringLiteral("TBensAlteracaoDeLocalECC::edtNumbemExit"), [this] { edtNumbemExit(); }); });
    for (QLineEdit *e : {edtContacc, edtLocal})
        connect(e, &QLineEdit::editingFinished, this, [this] { AtualizarAplicar(); });
    connect(btnOK, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TBensAlteracaoDeLocalECC::btnOKClick"), [this] { btnOKClick(); }));
    connect(btnAplicar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TBensAlteracaoDeLocalECC::btnAplicarClick"), [this] { btnAplicarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });
    resize(420, 180);
    InicializarCustomizacao();
}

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
    lblDescricao->clear();
    if (bem() > 0) {
        db::Dataset d(QStringLiteral("qryCentroDeCustoAtual"));
        d.setConnection(&ModuloDados->Empresa);
        // active assets only; the server's day decides which allocation is current
        d.setSql(QStringLiteral("select DESRESBEM, dbo.ObterCentroDeCustoBem(NUMBEM, getdate()) as contacc, "
                                "dbo.ObterLocalBem(NUMBEM, getdate()) as Local from BENS where NUMBEM=:NUMBEM and "
                                "(SITBEM='A' or SITBEM is null)"));
        d.paramByName(QStringLiteral("NUMBEM")).setValue(bem());
        d.open();
        if (d.isEmpty())
            throw EErro(QString::fromUtf8("O bem %1 não existe ou não está ativo").arg(bem()));
        lblDescricao->setText(d.field(0).asString());
        centroAtual_ = d.field(1).asString().trimmed();
        localAtual_ = d.field(2).asString().trimmed();
    }
    edtContacc->setText(centroAtual_);
    edtLocal->setText(localAtual_);
    btnAplicar->setEnabled(false);
}

bool TBensAlteracaoDeLocalECC::HaAlteracao() const
{
    const QString centro = edtContacc->text().trimmed(), local = edtLocal->text().trimmed();
    return bem() > 0 && ((!local.isEmpty() && local != localAtual_) || (!centro.isEmpty() && centro != centroAtual_));
}

void TBensAlteracaoDeLocalECC::AtualizarAplicar()
{
    btnAplicar->setEnabled(HaAlteracao());
}

void TBensAlteracaoDeLocalECC::GravarAlteracao()
{
    const QString centro = edtContacc->text().trimmed().isEmpty() ? centroAtual_ : edtContacc->text().trimmed();
    const QString local = edtLocal->text().trimmed().isEmpty() ? localAtual_ : edtLocal->text().trimmed();
    const QVariant hoje = QDateTime(ModuloDados->ObterDataServidor(), QTime(0, 0));
    db::TransactionGuard t(ModuloDados->Empresa);
    db::Dataset d(QStringLiteral("qryBensContacc"));
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("update BensContacc set Contacc=:C, Local=:L where NUMBEM=:N and Data=:D"));
    d.paramByName(QStringLiteral("C")).setValue(centro.isEmpty() ? QVariant() : QVariant(centro));
    d.paramByName(QStringLiteral("L")).setValue(local.isEmpty() ? QVariant() : QVariant(local));
    d.paramByName(QStringLiteral("N")).setValue(bem());
    d.paramByName(QStringLiteral("D")).setValue(hoje);
    d.execSQL();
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

void TBensAlteracaoDeLocalECC::btnOKClick()
{
    if (HaAlteracao())
        GravarAlteracao();
    close();
}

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
