#include "Quitacao/QuitacaoLancamentoUnico.h"

#include "Cb/EdicaoContabilizacao.h"
#include "Quitacao/QuitacaoIndividual.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum ColunaDoUnico { uNumint, uValor, uAcrescimo, uDesconto, uOutros, uPago };

QString MoedaDoUnico(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

}

TQuitacaoLancamentoUnico::TQuitacaoLancamentoUnico(QWidget *dono, std::vector<TChaveQuitacao> linhas) : QDialog(dono), Linhas(std::move(linhas))
{
    setObjectName(QStringLiteral("QuitacaoLancamentoUnico"));
    setWindowTitle(QStringLiteral("Quitação com lançamento bancário único"));
    auto *layout = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    const auto campo = [&](QLineEdit *&e, const char *nome, const QString &rotulo) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        campos->addRow(rotulo, e);
    };
    campo(edtDataPgto, "edtDataPgto", QStringLiteral("Data da quitação:"));
    campo(edtConta, "edtConta", QStringLiteral("Conta corrente:"));
    campo(edtCodDoc, "edtCodDoc", QStringLiteral("Documento bancário:"));
    layout->addLayout(campos);
    grdDocumentos = new QTableWidget(0, 6, this);
    grdDocumentos->setObjectName(QStringLiteral("grdDocumentos"));
    grdDocumentos->setHorizontalHeaderLabels({QStringLiteral("N° Interno"), QStringLiteral("Valor"), QStringLiteral("Acréscimo"),
                                              QStringLiteral("Desconto"), QStringLiteral("Outros"), QStringLiteral("Valor pago")});
    grdDocumentos->verticalHeader()->setVisible(false);
    layout->addWidget(grdDocumentos, 1);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    layout->addWidget(lblTotal);
    cbxContabilizar = new QCheckBox(QStringLiteral("Contabilizar"), this);
    cbxContabilizar->setObjectName(QStringLiteral("cbxContabilizar"));
    layout->addWidget(cbxContabilizar);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOk = new QPushButton(QStringLiteral("Quitar"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);
    resize(640, 380);
    connect(btnOk, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TQuitacaoLancamentoUnico::btnOkClick"), [this] { btnOkClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        ui::setModalResult(this, QDialog::Rejected);
        reject();
    });
    connect(grdDocumentos, &QTableWidget::cellChanged, this, [this](int, int coluna) {
        if (coluna >= uAcrescimo && coluna <= uOutros)
            AtualizarTotal();
    });

    try {
        db::Connection &empresa = ModuloDados->Empresa;
        edtDataPgto->setText(ModuloDados->ObterDataServidor().toString(QStringLiteral("dd/MM/yyyy")));
        // 'O' posts always, 'S' as the operator leaves the box, anything else never
        const TParametrosDaQuitacao par = LerParametrosDaQuitacao(empresa);
        cbxContabilizar->setVisible(par.Contabilizar());
        cbxContabilizar->setChecked(par.Contabilizar());
        cbxContabilizar->setEnabled(par.CtbIntegradaFin != u"O");
        int conta = 0;
        QSignalBlocker bloqueio(grdDocumentos);
        for (const TChaveQuitacao &c : Linhas) {
            const QString documento = c.Receber() ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
            db::Dataset d;
            d.setConnection(&empresa);
            // Amounts authorised beforehand come in as the row's surcharge and discount, so the
            // footer and the entry carry what will be paid.
            d.setSql(c.Vencimento() ? QStringLiteral("select v.NUMINT, v.VALOR, d.CODCONTA, 0 as ACRESCIMOAAutorizar, 0 as DESCONTOAAutorizar from %1VC v "
                                                     "inner join %1 d on d.NUMINT = v.NUMINT where v.Id = :K")
                                          .arg(documento)
                                    : QStringLiteral("select NUMINT, VALOR, CODCONTA, ACRESCIMOAAutorizar, DESCONTOAAutorizar from %1 where NUMINT = :K").arg(documento));
            d.paramByName(QStringLiteral("K")).setValue(c.Chave);
            d.open();
            if (d.isEmpty())
                throw EErro(QStringLiteral("Documento com número interno %1 não foi encontrado, favor refazer pesquisa").arg(c.Chave));
            const int linha = grdDocumentos->rowCount();
            grdDocumentos->insertRow(linha);
            const double valor = d.field(1).value().toDouble();
            Valores.push_back(valor);
            const auto celula = [&](int coluna, const QString &texto, bool editavel) {
                auto *item = new QTableWidgetItem(texto);
                if (!editavel)
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                grdDocumentos->setItem(linha, coluna, item);
            };
            celula(uNumint, QString::number(d.field(0).value().toInt()), false);
            celula(uValor, MoedaDoUnico(valor), false);
            celula(uAcrescimo, MoedaDoUnico(d.field(3).value().toDouble()), true);
            celula(uDesconto, MoedaDoUnico(d.field(4).value().toDouble()), true);
            celula(uOutros, MoedaDoUnico(0), true);
            celula(uPago, QString(), false);
            if (conta == 0)
                conta = d.field(2).value().toString().trimmed().toInt();
        }
        if (conta > 0)
            edtConta->setText(QString::number(conta));
    } catch (const std::exception &e) {
        FalhouCriacao = true;
        MensagemErro(MensagemDaExcecao(e));
    }
    AtualizarTotal();
}

std::vector<TPedidoDeQuitacao> TQuitacaoLancamentoUnico::Pedidos() const
{
    std::vector<TPedidoDeQuitacao> pedidos;
    for (int i = 0; i < int(Linhas.size()); ++i) {
        TPedidoDeQuitacao p;
        p.Linha = Linhas[size_t(i)];
        p.Data = LerData(edtDataPgto->text());
        p.ContaBancaria = edtConta->text().trimmed().toInt();
        p.CodigoDocumentoBancario = edtCodDoc->text().trimmed().toUpper();
        p.Acrescimo = LerValor(grdDocumentos->item(i, uAcrescimo)->text());
        p.Desconto = LerValor(grdDocumentos->item(i, uDesconto)->text());
        p.Outros = LerValor(grdDocumentos->item(i, uOutros)->text());
        p.Operador = ModuloDados ? ModuloDados->ObterNomeOperador() : QString();
        pedidos.push_back(p);
    }
    return pedidos;
}

double TQuitacaoLancamentoUnico::Total() const
{
    double total = 0;
    for (int i = 0; i < int(Linhas.size()); ++i)
        total += Valores[size_t(i)] + LerValor(grdDocumentos->item(i, uAcrescimo)->text()) - LerValor(grdDocumentos->item(i, uDesconto)->text())
                 + LerValor(grdDocumentos->item(i, uOutros)->text());
    return total;
}

void TQuitacaoLancamentoUnico::AtualizarTotal()
{
    QSignalBlocker bloqueio(grdDocumentos);
    try {
        for (int i = 0; i < int(Linhas.size()); ++i)
            grdDocumentos->item(i, uPago)->setText(MoedaDoUnico(Valores[size_t(i)] + LerValor(grdDocumentos->item(i, uAcrescimo)->text())
                                                                - LerValor(grdDocumentos->item(i, uDesconto)->text())
                                                                + LerValor(grdDocumentos->item(i, uOutros)->text())));
        lblTotal->setText(QStringLiteral("Total: R$ ") + MoedaDoUnico(Total()));
    } catch (const EErro &) {
        lblTotal->setText(QStringLiteral("Total: valor inválido"));
    }
}

void TQuitacaoLancamentoUnico::btnOkClick()
{
    std::vector<TPedidoDeQuitacao> pedidos = Pedidos();
    if (pedidos.empty())
        return;
    const QString autorizador = PedirAutorizadorContabil(LerParametrosDaQuitacao(ModuloDados->Empresa), pedidos.front().Data);
    // Each row's entry is built by a review of its own, over the row as settled.
    for (TEdicaoContabilizacao *r : Revisoes)
        delete r;
    Revisoes.clear();
    const bool contabilizar = !cbxContabilizar->isHidden() && cbxContabilizar->isChecked();
    for (TPedidoDeQuitacao &p : pedidos) {
        p.AutorizadorContabil = autorizador;
        p.Contabilizar = contabilizar;
        if (contabilizar)
            p.Revisao = [this](int tipo, db::Dataset &linha, int conta, const ctb::TContabilizacao::TValoresDaRevisao &retido) {
                Revisoes.push_back(new TEdicaoContabilizacao(this, tipo));
                return Revisoes.back()->LinhasDaQuitacao(tipo, linha, conta, retido);
            };
    }
    TAmpulheta ampulheta;
    // Each row's review collects into this: the rules' and templates' errors are shown once,
    // after the commit or rollback, never from inside the transaction.
    TErrosDoLancamentoNaTela erros;
    try {
        db::TransactionGuard transacao(ModuloDados->Empresa);
        QuitarComLancamentoUnico(ModuloDados->Empresa, pedidos);
        transacao.commit();
    } catch (const std::exception &e) {
        MensagemErro(MensagemDaExcecao(e));
        return;
    }
    ui::setModalResult(this, QDialog::Accepted);
    accept();
}
