#include "Quitacao/PedeDadosTributosFederais.h"

#include "Quitacao/QuitacaoIndividual.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "platform/ui/Modal.h"

#include <QFormLayout>
#include <QGridLayout>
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

TPedeDadosTributosFederais::TPedeDadosTributosFederais(QWidget *dono, bool receber, const TTributosRetidos &valores, double base,
                                                       const std::vector<TDespesaDeRetencao> &despesas)
    : QDialog(dono), despesas_(despesas)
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
    auto *contratacao = new QGridLayout(pnlContratacao);
    contratacao->addWidget(new QLabel(QStringLiteral("Despesa"), pnlContratacao), 0, 0);
    contratacao->addWidget(new QLabel(QStringLiteral("Valor"), pnlContratacao), 0, 1);
    contratacao->addWidget(new QLabel(QStringLiteral("Vencimento"), pnlContratacao), 0, 2);
    contratacao->addWidget(new QLabel(QStringLiteral("Categoria"), pnlContratacao), 0, 3);
    double total = 0;
    for (size_t i = 0; i < despesas_.size(); ++i) {
        const TDespesaDeRetencao &d = despesas_[i];
        const int linha = int(i) + 1;
        const QString sufixo = QString::number(linha);
        contratacao->addWidget(new QLabel(d.Tipo, pnlContratacao), linha, 0);
        auto *valor = new QLineEdit(MoedaDosTributos(d.Valor), pnlContratacao);
        valor->setObjectName(QStringLiteral("edtValorDespesa") + sufixo);
        auto *vencimento = new QLineEdit(d.Vencimento.toString(QStringLiteral("dd/MM/yyyy")), pnlContratacao);
        vencimento->setObjectName(QStringLiteral("edtVencimentoDespesa") + sufixo);
        vencimento->setInputMask(QStringLiteral("99/99/9999"));
        auto *categoria = new QLineEdit(d.Categoria, pnlContratacao);
        categoria->setObjectName(QStringLiteral("edtCategoriaDespesa") + sufixo);
        contratacao->addWidget(valor, linha, 1);
        contratacao->addWidget(vencimento, linha, 2);
        contratacao->addWidget(categoria, linha, 3);
        edtValorDespesa.push_back(valor);
        edtVencimentoDespesa.push_back(vencimento);
        edtCategoriaDespesa.push_back(categoria);
        connect(valor, &QLineEdit::textChanged, this, [this] { AtualizarTotal(); });
        total += d.Valor;
    }
    contratacao->addWidget(new QLabel(QStringLiteral("Total a recolher:"), pnlContratacao), int(despesas_.size()) + 1, 0);
    lblTotalContratacao = new QLabel(MoedaDosTributos(despesas_.empty() ? valores.Total() : total), pnlContratacao);
    lblTotalContratacao->setObjectName(QStringLiteral("lblTotalContratacao"));
    contratacao->addWidget(lblTotalContratacao, int(despesas_.size()) + 1, 1);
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

std::vector<TDespesaDeRetencao> TPedeDadosTributosFederais::Despesas() const
{
    std::vector<TDespesaDeRetencao> despesas = despesas_;
    for (size_t i = 0; i < despesas.size(); ++i) {
        TDespesaDeRetencao &d = despesas[i];
        d.Valor = LerValor(edtValorDespesa[i]->text());
        if (d.Valor < 0)
            throw EErro(QStringLiteral("Os tributos federais retidos não podem ser negativos"));
        d.Vencimento = LerData(edtVencimentoDespesa[i]->text());
        if (!d.Vencimento.isValid())
            throw EErro(QStringLiteral("O vencimento da despesa ") + d.Tipo + QStringLiteral(" deve ser informado"));
        d.Categoria = edtCategoriaDespesa[i]->text().trimmed();
        if (d.Categoria.isEmpty() && d.Valor > 0.0000004)
            throw EErro(QStringLiteral("A categoria da despesa ") + d.Tipo + QStringLiteral(" deve ser informada"));
    }
    return despesas;
}

void TPedeDadosTributosFederais::AtualizarTotal()
{
    double total = 0;
    for (QLineEdit *e : edtValorDespesa)
        total += LerValor(e->text());
    lblTotalContratacao->setText(MoedaDosTributos(total));
}

void TPedeDadosTributosFederais::btnOkClick()
{
    try {
        Valores();
        Despesas();
    } catch (const EErro &e) {
        MensagemErro(e.Mensagem());
        return;
    }
    ui::setModalResult(this, QDialog::Accepted);
    accept();
}
