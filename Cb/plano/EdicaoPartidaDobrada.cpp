#include "Cb/plano/EdicaoPartidaDobrada.h"

#include "Cb/plano/PartidaDobrada.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

bool Parametro(const char *coluna)
{
    db::Field *f = ModuloDados->ParametrosEmpresa.findField(QString::fromLatin1(coluna));
    return f && f->asString().trimmed().compare(u"S", Qt::CaseInsensitive) == 0;
}

QLineEdit *Edicao(QWidget *dono, const char *nome)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

// A panel of one labelled row, hidden with its label when the company does not use it.
QWidget *Painel(QWidget *dono, const char *nome, const QString &rotulo, std::initializer_list<QWidget *> controles)
{
    auto *p = new QWidget(dono);
    p->setObjectName(QString::fromLatin1(nome));
    auto *l = new QHBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    auto *r = new QLabel(rotulo, p);
    r->setMinimumWidth(80);
    l->addWidget(r);
    for (QWidget *c : controles) {
        c->setParent(p);
        l->addWidget(c);
    }
    if (controles.size())
        r->setBuddy(*controles.begin());
    return p;
}

}

TEdicaoPartidaDobrada::TEdicaoPartidaDobrada(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoPartidaDobrada"));
    setWindowTitle(QStringLiteral("Partida dobrada: Inclusão"));
    auto *layout = new QVBoxLayout(this);

    edtNumlct = Edicao(this, "edtNumlct");
    edtNumlct->setEnabled(false);
    edtNumlct->setStyleSheet(QStringLiteral("color: red"));
    edtData = new QDateEdit(QDate::currentDate(), this);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setCalendarPopup(true);
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    layout->addWidget(Painel(this, "pnlNumlct", QStringLiteral("Lcto nº:"), {edtNumlct}));
    layout->addWidget(Painel(this, "pnlData", QStringLiteral("Data:"), {edtData}));

    edtNumcad = Edicao(this, "edtNumcad");
    pnlCadastro = Painel(this, "pnlCadastro", QStringLiteral("Cadastro:"), {edtNumcad});
    edtFilial = Edicao(this, "edtFilial");
    pnlFilial = Painel(this, "pnlFilial", QStringLiteral("Filial:"), {edtFilial});
    // Without the person the branch takes its place.
    layout->addWidget(pnlCadastro);
    layout->addWidget(pnlFilial);

    edtCodctaD = Edicao(this, "edtCodctaD");
    edtCodctaC = Edicao(this, "edtCodctaC");
    layout->addWidget(Painel(this, "pnlDebito", QStringLiteral("Débito:"), {edtCodctaD}));
    layout->addWidget(Painel(this, "pnlCredito", QStringLiteral("Crédito:"), {edtCodctaC}));
    edtHistorico = new QPlainTextEdit(this);
    edtHistorico->setObjectName(QStringLiteral("edtHistorico"));
    edtHistorico->setTabChangesFocus(true);
    edtHistorico->setMaximumHeight(48);
    layout->addWidget(Painel(this, "pnlHistorico", QStringLiteral("Histórico:"), {edtHistorico}));
    edtValor = Edicao(this, "edtValor");
    layout->addWidget(Painel(this, "pnlValor", QStringLiteral("Valor:"), {edtValor}));
    edtCoddoc = Edicao(this, "edtCoddoc");
    // The widths of the columns they fill.
    edtCoddoc->setMaxLength(20);
    edtFilial->setMaxLength(3);
    layout->addWidget(Painel(this, "pnlCoddoc", QStringLiteral("Observação:"), {edtCoddoc}));

    // The cost centre of each line, or a template splitting the line over its cost centres.
    edtContaccD = Edicao(this, "edtContaccD");
    edtRateioD = Edicao(this, "edtRateioD");
    edtContaccC = Edicao(this, "edtContaccC");
    edtRateioC = Edicao(this, "edtRateioC");
    pnlCentroDeCusto = new QWidget(this);
    pnlCentroDeCusto->setObjectName(QStringLiteral("pnlCentroDeCusto"));
    auto *cc = new QVBoxLayout(pnlCentroDeCusto);
    cc->setContentsMargins(0, 0, 0, 0);
    cc->addWidget(Painel(pnlCentroDeCusto, "pnlContaccD", QStringLiteral("C. custo débito:"), {edtContaccD, new QLabel(QStringLiteral("Rateio:")), edtRateioD}));
    cc->addWidget(Painel(pnlCentroDeCusto, "pnlContaccC", QStringLiteral("C. custo crédito:"), {edtContaccC, new QLabel(QStringLiteral("Rateio:")), edtRateioC}));
    layout->addWidget(pnlCentroDeCusto);
    edtSCP = Edicao(this, "edtSCP");
    pnlSCP = Painel(this, "pnlSCP", QStringLiteral("SCP:"), {edtSCP});
    layout->addWidget(pnlSCP);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnAplicar = new QPushButton(QStringLiteral("&Aplicar"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    btnIncluir = new QPushButton(QStringLiteral("&Novo"), this);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {btnAplicar, btnIncluir, btnFechar})
        botoes->addWidget(b);
    layout->addStretch();
    layout->addLayout(botoes);

    pnlCentroDeCusto->setVisible(Parametro("UsarCentroDeCustoNaCtb"));
    pnlFilial->setVisible(Parametro("UsarFilialNaCtb"));
    pnlCadastro->setVisible(Parametro("UsarCadastroNaCtb"));
    pnlSCP->setVisible(Parametro("UsarSCPNaCtb"));

    connect(btnAplicar, &QPushButton::clicked, this, [this] { btnAplicarClick(); });
    connect(btnIncluir, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoPartidaDobrada::btnIncluirClick"), [this] { btnIncluirClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    resize(560, 420);
    InicializarCustomizacao();
}

bool TEdicaoPartidaDobrada::btnAplicarClick()
{
    bool gravou = false;
    ExecutarProtegido(this, QStringLiteral("TEdicaoPartidaDobrada::btnAplicarClick"), [this, &gravou] {
        ctb::TPartidaDobrada p;
        p.Data = edtData->date();
        p.Filial = pnlFilial->isHidden() ? QString() : edtFilial->text();
        p.Cadastro = edtNumcad->text().trimmed().toInt();
        p.ContaDebito = edtCodctaD->text();
        p.ContaCredito = edtCodctaC->text();
        p.Historico = edtHistorico->toPlainText();
        p.Observacao = edtCoddoc->text();
        const QString valor = edtValor->text().trimmed();
        p.Valor = valor.isEmpty() ? 0 : TextoParaNumero(valor);
        p.CentroDeCustoDebito = edtContaccD->text();
        p.CentroDeCustoCredito = edtContaccC->text();
        p.RateioDebito = edtRateioD->text();
        p.RateioCredito = edtRateioC->text();
        p.SCP = edtSCP->text().trimmed().toInt();
        TAmpulheta ampulheta;
        edtNumlct->setText(QString::number(ctb::GravarPartidaDobrada(p)));
        gravou = true;
    });
    // A failed save leaves the entry editable, to be corrected and applied again.
    if (gravou)
        DefinirSomenteLeitura(true);
    return gravou;
}

void TEdicaoPartidaDobrada::btnIncluirClick()
{
    edtNumlct->clear();
    for (QLineEdit *e : {edtFilial, edtNumcad, edtCodctaD, edtCodctaC, edtValor, edtCoddoc, edtContaccD, edtContaccC, edtRateioD,
                         edtRateioC, edtSCP})
        e->clear();
    edtHistorico->clear();
    DefinirSomenteLeitura(false);
    edtData->setFocus();
}

void TEdicaoPartidaDobrada::DefinirSomenteLeitura(bool somenteLeitura)
{
    for (QLineEdit *e : {edtFilial, edtNumcad, edtCodctaD, edtCodctaC, edtValor, edtCoddoc, edtContaccD, edtContaccC, edtRateioD,
                         edtRateioC, edtSCP})
        e->setReadOnly(somenteLeitura);
    edtHistorico->setReadOnly(somenteLeitura);
    edtData->setReadOnly(somenteLeitura);
    btnAplicar->setEnabled(!somenteLeitura);
}

void AbrirEdicaoPartidaDobrada(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoPartidaDobrada(ui::mainWindow(), std::move(solicitante)));
}
