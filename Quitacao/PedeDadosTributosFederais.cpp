#include "Quitacao/PedeDadosTributosFederais.h"

#include "Quitacao/QuitacaoIndividual.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "platform/ui/Modal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString MoedaDosTributos(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

}

TPedeDadosTributosFederais::TPedeDadosTributosFederais(QWidget *dono, bool receber, const TTributosRetidos &valores, double base) : QDialog(dono)
{
    setObjectName(QStringLiteral("PedeDadosTributosFederais"));
    setWindowTitle(QStringLiteral("Tributos Federais"));
    auto *coluna = new QVBoxLayout(this);
    auto *linhaBase = new QHBoxLayout;
    lblBaseTF = new QLabel(QStringLiteral("Base para apuração no mês:"), this);
    lblValorBaseTF = new QLabel(MoedaDosTributos(base), this);
    lblValorBaseTF->setObjectName(QStringLiteral("lblValorBaseTF"));
    linhaBase->addWidget(lblBaseTF);
    linhaBase->addWidget(lblValorBaseTF);
    linhaBase->addStretch();
    coluna->addLayout(linhaBase);

    pnlVenda = new QWidget(this);
    pnlVenda->setObjectName(QStringLiteral("pnlVenda"));
    auto *venda = new QFormLayout(pnlVenda);
    const auto campo = [&](QLineEdit *&e, const char *nome, const QString &rotulo, double v) {
        e = new QLineEdit(MoedaDosTributos(v), pnlVenda);
        e->setObjectName(QString::fromLatin1(nome));
        venda->addRow(rotulo, e);
    };
    campo(edtCSLL, "edtCSLL", QStringLiteral("CSLL retida:"), valores.CSLL);
    campo(edtCOFINS, "edtCOFINS", QStringLiteral("COFINS retida:"), valores.COFINS);
    campo(edtPIS, "edtPIS", QStringLiteral("PIS retido:"), valores.PIS);
    coluna->addWidget(pnlVenda);

    pnlContratacao = new QWidget(this);
    pnlContratacao->setObjectName(QStringLiteral("pnlContratacao"));
    auto *contratacao = new QFormLayout(pnlContratacao);
    contratacao->addRow(QStringLiteral("CSLL:"), new QLabel(MoedaDosTributos(valores.CSLL), pnlContratacao));
    contratacao->addRow(QStringLiteral("COFINS:"), new QLabel(MoedaDosTributos(valores.COFINS), pnlContratacao));
    contratacao->addRow(QStringLiteral("PIS:"), new QLabel(MoedaDosTributos(valores.PIS), pnlContratacao));
    lblTotalContratacao = new QLabel(MoedaDosTributos(valores.Total()), pnlContratacao);
    contratacao->addRow(QStringLiteral("Total a recolher:"), lblTotalContratacao);
    coluna->addWidget(pnlContratacao);
    pnlVenda->setVisible(receber);
    pnlContratacao->setVisible(!receber);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    coluna->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        ui::setModalResult(this, QDialog::Rejected);
        reject();
    });
}

TTributosRetidos TPedeDadosTributosFederais::Valores() const
{
    TTributosRetidos v{LerValor(edtCSLL->text()), LerValor(edtCOFINS->text()), LerValor(edtPIS->text())};
    if (v.CSLL < 0 || v.COFINS < 0 || v.PIS < 0)
        throw EErro(QStringLiteral("Os tributos federais retidos não podem ser negativos"));
    return v;
}

void TPedeDadosTributosFederais::btnOkClick()
{
    try {
        Valores();
    } catch (const EErro &e) {
        MensagemErro(e.Mensagem());
        return;
    }
    ui::setModalResult(this, QDialog::Accepted);
    accept();
}
