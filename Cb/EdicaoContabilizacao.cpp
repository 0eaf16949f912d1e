#include "Cb/EdicaoContabilizacao.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "platform/ui/Modal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

enum Coluna { colConta, colLado, colValor, colHistorico, colTipo, colunas };

QLocale Brasil()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

double LerValorDaCelula(const QString &texto)
{
    bool ok = false;
    double v = Brasil().toDouble(texto.trimmed(), &ok);
    if (!ok)
        v = texto.trimmed().toDouble(&ok);
    if (!ok)
        throw EErro(QStringLiteral("Valor inválido no lançamento contábil: %1").arg(texto.trimmed()));
    return v;
}

}

TEdicaoContabilizacao::TEdicaoContabilizacao(QWidget *dono, int modo) : QDialog(dono), Modo(modo)
{
    setObjectName(QStringLiteral("EdicaoContabilizacao"));
    setWindowTitle(QStringLiteral("Contabilização"));
    auto *coluna = new QVBoxLayout(this);
    grdLancamentos = new QTableWidget(0, colunas, this);
    grdLancamentos->setObjectName(QStringLiteral("grdLancamentos"));
    grdLancamentos->setHorizontalHeaderLabels(
        {QStringLiteral("Conta"), QStringLiteral("D/C"), QStringLiteral("Valor"), QStringLiteral("Histórico"), QStringLiteral("Tipo")});
    grdLancamentos->horizontalHeader()->setStretchLastSection(true);
    coluna->addWidget(grdLancamentos);
    auto *botoes = new QHBoxLayout;
    btnRecalcular = new QPushButton(QStringLiteral("Recalcular lançamentos"), this);
    btnRecalcular->setObjectName(QStringLiteral("btnRecalcular"));
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnRecalcular);
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    coluna->addLayout(botoes);
    connect(btnRecalcular, &QPushButton::clicked, this, [this] { RefazerLctos(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        ui::setModalResult(this, QDialog::Rejected);
        reject();
    });
}

void TEdicaoContabilizacao::LimparLancamentos()
{
    grdLancamentos->setRowCount(0);
}

void TEdicaoContabilizacao::RefazerLctos()
{
    LimparLancamentos();
    const auto linhas = LinhasDaQuitacao(Dados);
    grdLancamentos->setRowCount(int(linhas.size()));
    for (int i = 0; i < int(linhas.size()); ++i) {
        const TLinhaContabil &l = linhas[size_t(i)];
        const QString celulas[colunas] = {l.Conta, QString(l.DebitoCredito), Brasil().toString(l.Valor, 'f', 2), l.Historico, l.Tipo};
        for (int c = 0; c < colunas; ++c) {
            auto *item = new QTableWidgetItem(celulas[c]);
            if (c == colTipo)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grdLancamentos->setItem(i, c, item);
        }
    }
}

std::vector<TLinhaContabil> TEdicaoContabilizacao::Linhas() const
{
    std::vector<TLinhaContabil> linhas;
    const auto texto = [this](int linha, int c) {
        const QTableWidgetItem *item = grdLancamentos->item(linha, c);
        return item ? item->text().trimmed() : QString();
    };
    for (int i = 0; i < grdLancamentos->rowCount(); ++i) {
        const QString lado = texto(i, colLado).toUpper();
        linhas.push_back({texto(i, colConta), lado.isEmpty() ? QChar() : lado.at(0), LerValorDaCelula(texto(i, colValor)), texto(i, colHistorico),
                          texto(i, colTipo)});
    }
    return linhas;
}

double TEdicaoContabilizacao::Total() const
{
    return Dados.Valor + std::max(Dados.Acrescimo, 0.0) + std::max(Dados.Outros, 0.0);
}

void TEdicaoContabilizacao::btnOkClick()
{
    try {
        const auto linhas = Linhas();
        for (const TLinhaContabil &l : linhas)
            if (l.DebitoCredito != u'D' && l.DebitoCredito != u'C')
                throw EErro(QStringLiteral("Lado do lançamento contábil deve ser D ou C na conta '%1'").arg(l.Conta));
        // Accounts typed here must be analytic accounts of the chart in force, when there is one.
        ValidarLancamento(linhas, Total(), true, PlanoDeTrabalho() > 0);
    } catch (const EErro &e) {
        MensagemErro(e.Mensagem());
        return;
    }
    ui::setModalResult(this, QDialog::Accepted);
    accept();
}
