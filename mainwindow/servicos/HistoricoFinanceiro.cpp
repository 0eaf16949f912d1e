#include "mainwindow/servicos/HistoricoFinanceiro.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "mainwindow/servicos/HistoricoExpressao.h"
#include "mainwindow/servicos/OpcoesSF.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

struct TModelo {
    const char *tabela;
    const char *coluna;
    const char *rotulo;
};
struct TGrupo {
    const char *titulo;
    std::initializer_list<TModelo> modelos;
};

// The bank movement's two templates live in PARHIS, where the posting reads them.
const TGrupo kGrupos[] = {
    {"Receitas",
     {{"PEMPRESA", "CtbHistoricoProRC", "Provisão do valor principal:"},
      {"PEMPRESA", "CtbHistoricoQuiRC", "Quitação do valor principal:"},
      {"PEMPRESA", "CtbHistoricoAcrRC", "Acréscimos na quitação:"},
      {"PEMPRESA", "CtbHistoricoDesRC", "Descontos na quitação:"},
      {"PEMPRESA", "CtbHistoricoOutRC", "Outros na quitação:"}}},
    {"Despesas",
     {{"PEMPRESA", "CtbHistoricoProPG", "Provisão do valor principal:"},
      {"PEMPRESA", "CtbHistoricoQuiPG", "Quitação do valor principal:"},
      {"PEMPRESA", "CtbHistoricoAcrPG", "Acréscimos na quitação:"},
      {"PEMPRESA", "CtbHistoricoDesPG", "Descontos na quitação:"},
      {"PEMPRESA", "CtbHistoricoOutPG", "Outros na quitação:"}}},
    {"Movimento bancário",
     {{"PARHIS", "CtbHistoricoEntMB", "Entradas:"}, {"PARHIS", "CtbHistoricoSaiMB", "Saídas:"}}},
    {"Saída para consumo", {{"PEMPRESA", "CtbHistoricoSaiEA", ""}}},
    {"Desconto de duplicata",
     {{"PEMPRESA", "CtbHistoricoDescDB", "Débito de banco:"},
      {"PARFN", "CtbHistoricoDescTaxaDB", "Débito de taxa financeira:"},
      {"PEMPRESA", "CtbHistoricoDescCustoDB", "Débito de custo:"},
      {"PARFN", "CtbHistoricoDescOutrosDB", "Débito de tarifa bancária:"},
      {"PEMPRESA", "CtbHistoricoDescCR", "Duplicatas descontadas:"},
      {"PEMPRESA", "CtbHistoricoDescBaixa", "Baixa:"},
      {"PEMPRESA", "CtbHistoricoDescEstorno", "Estorno:"}}},
};

db::DataSource *FonteDaTabela(TOpcoesSF &o, const QString &tabela)
{
    if (tabela == u"PARFN")
        return &o.dtsParFN;
    if (tabela == u"PARHIS")
        return &o.dtsParHis;
    return &o.dtsPEmpresa;
}

}

THistoricoFinanceiro::THistoricoFinanceiro(TOpcoesSF &opcoes) : QDialog(&opcoes), opcoes_(opcoes)
{
    setObjectName(QStringLiteral("HistoricoFinanceiro"));
    setWindowTitle(QString::fromUtf8("Históricos para contabilização"));
    auto *principal = new QVBoxLayout(this);
    auto *colunas = new QHBoxLayout;
    principal->addLayout(colunas, 1);
    auto *esquerda = new QVBoxLayout;
    auto *direita = new QVBoxLayout;
    colunas->addLayout(esquerda, 3);
    colunas->addLayout(direita, 2);

    int n = 0;
    for (const TGrupo &g : kGrupos) {
        auto *grupo = new QGroupBox(QString::fromUtf8(g.titulo), this);
        auto *f = new QFormLayout(grupo);
        for (const TModelo &m : g.modelos) {
            const QString tabela = QString::fromLatin1(m.tabela), coluna = QString::fromLatin1(m.coluna);
            db::DataSource *fonte = FonteDaTabela(opcoes_, tabela);
            auto *edt = new TDBEdicao(grupo, QStringLiteral("edt") + coluna, fonte, coluna);
            edt->setProperty("tabela", tabela);
            edicoes_.append(edt);
            f->addRow(QString::fromUtf8(m.rotulo), edt);
            db::Dataset *ds = fonte->dataset();
            db::Field *campo = ds && ds->isActive() ? ds->findField(coluna) : nullptr;
            if (!campo) {
                edt->setEnabled(false);
                edt->setToolTip(QStringLiteral("A tabela %1 não tem a coluna %2").arg(tabela, coluna));
                continue;
            }
            // Every template is checked, the bank movement's and PARFN's too: a faulty one
            // would otherwise show its error on every line posted with it.
            auto nossa = db::Event<db::Field &>::make([](db::Field &c) { PEmpresaHistoricoValidate(c); });
            validacoes_.append({campo, nossa, campo->onValidate.handler()});
            campo->onValidate.set(nossa);
        }
        (n < 2 ? esquerda : direita)->addWidget(grupo);
        ++n;
    }
    direita->addStretch(1);

    lblPadrao = new QLabel(QString::fromUtf8("Buscar expressão &padrão para este histórico (Clique aqui ou tecle F2)"), this);
    lblPadrao->setObjectName(QStringLiteral("lblPadrao"));
    lblPadrao->setCursor(Qt::PointingHandCursor);
    lblPadrao->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    lblPadrao->installEventFilter(this);
    principal->addWidget(lblPadrao);
    // The label's accelerator acts like its click; its buddy would move the focus away.
    auto *alt = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_P), this);
    connect(alt, &QShortcut::activated, this, [this] { lblPadraoClick(); });

    lstVariaveis = new QTreeWidget(this);
    lstVariaveis->setObjectName(QStringLiteral("lstVariaveis"));
    lstVariaveis->setRootIsDecorated(false);
    lstVariaveis->setFocusPolicy(Qt::NoFocus);
    lstVariaveis->setHeaderLabels({QStringLiteral("Nome"), QString::fromUtf8("Descrição"), QStringLiteral("Tipo")});
    for (const TVariavelDeExpressao &v : THistoricoExpressao::Variaveis())
        new QTreeWidgetItem(lstVariaveis, {v.nome, v.descricao, v.tipo});
    lstVariaveis->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    principal->addWidget(lstVariaveis);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setAutoDefault(false);
    botoes->addWidget(btnOK);
    principal->addLayout(botoes);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

THistoricoFinanceiro::~THistoricoFinanceiro()
{
    // Ours are detached; a handler someone set after us stays.
    for (const TValidacaoLigada &v : validacoes_)
        if (v.campo->onValidate.handler() == v.nossa)
            v.campo->onValidate.set(v.anterior);
}

void THistoricoFinanceiro::PEmpresaHistoricoValidate(db::Field &campo)
{
    THistoricoExpressao::ValidarHistorico(campo.asString().trimmed());
}

void THistoricoFinanceiro::lblPadraoClick()
{
    auto *edt = qobject_cast<TDBEdicao *>(focusWidget());
    if (!edt || !edicoes_.contains(edt) || !ModuloDados)
        return;
    try {
        db::Field *campo = edt->Campo();
        if (!campo)
            return;
        // The default is the one of the column's own table: PARFN's and PARHIS's too.
        const QString padrao = THistoricoExpressao::ExpressaoDoPadrao(
            ModuloDados->ObterValorPadraoColuna(edt->property("tabela").toString(), campo->fieldName()));
        db::Dataset &ds = campo->dataset();
        if (ds.state() != db::DatasetState::Edit && ds.state() != db::DatasetState::Insert)
            ds.edit();
        campo->setAsString(padrao);
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}

void THistoricoFinanceiro::keyPressEvent(QKeyEvent *evento)
{
    // F2 reaches here from the focused edit, which has no use for it.
    if (evento->key() == Qt::Key_F2 && evento->modifiers() == Qt::NoModifier) {
        lblPadraoClick();
        return;
    }
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && !qobject_cast<QPushButton *>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool THistoricoFinanceiro::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == lblPadrao && evento->type() == QEvent::MouseButtonRelease) {
        lblPadraoClick();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
