#include "CM/mapas/EdicaoMapaCotacao.h"

#include "CM/pedidos/ContasDoPedido.h"
#include "CM/mapas/ControlesDoMapa_p.h"
#include "CM/mapas/FornecedoresDoMapa.h"
#include "CM/mapas/VinculoMapaOS.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

std::unique_ptr<db::Dataset> Ler(const QString &sql, const QVariantMap &parametros = {})
{
    auto d = std::make_unique<db::Dataset>();
    d->setConnection(&ModuloDados->Empresa);
    d->setLockType(db::LockType::ReadOnly);
    d->setSql(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        if (db::Param *p = d->params().find(it.key()))
            p->setValue(it.value());
    d->open();
    return d;
}

QVariant Campo(const db::Dataset &d, const QString &nome)
{
    const db::Field *f = d.findField(nome);
    return f ? f->value() : QVariant();
}

std::optional<double> Numero(const QLineEdit *e)
{
    const QVariant v = cm::controles::Numero(e->text());
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

QVariant NumeroOuNulo(const QLineEdit *e)
{
    const auto v = Numero(e);
    return v ? QVariant(*v) : QVariant();
}

QDate Data(const QLineEdit *e)
{
    return cm::controles::Data(e->text());
}

using cm::controles::Caixa;
using cm::controles::Grade;

QString Texto(const QVariant &v, int casas = -1)
{
    return cm::controles::Texto(v, casas);
}

void Linha(QTableWidget *g, int linha, const QStringList &valores, qint64 chave)
{
    cm::controles::Linha(g, linha, valores, chave);
}

}

TEdicaoMapaCotacao::TEdicaoMapaCotacao(QWidget *dono, int modo, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), modo_(modo), servico_(ModuloDados->Empresa)
{
    setObjectName(QStringLiteral("EdicaoMapaCotacao"));
    setWindowTitle(QString::fromUtf8("Mapa de Cotação"));
    auto *layout = new QVBoxLayout(this);

    auto *cabecalho = new QGridLayout;
    edtNumero = Caixa(this, "edtNumero");
    edtNumero->setPlaceholderText(QStringLiteral("<Auto>"));
    edtData = Caixa(this, "edtData", 10);
    edtLocal = Caixa(this, "edtLocal", 3);
    edtPrevisao = Caixa(this, "edtPrevisao", 10);
    edtTaxa = Caixa(this, "edtTaxa");
    edtObservacao = Caixa(this, "edtObservacao", 100);
    chkNaoParcelar = cm::controles::CaixaNaoParcelar(this);
    btnGravar = new QPushButton(QStringLiteral("Gravar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    using cm::controles::CampoDoCabecalho;
    CampoDoCabecalho(cabecalho, this, QString::fromUtf8("Número"), edtNumero, 0, 0);
    CampoDoCabecalho(cabecalho, this, QStringLiteral("Data"), edtData, 0, 2);
    CampoDoCabecalho(cabecalho, this, QStringLiteral("Local"), edtLocal, 0, 4);
    CampoDoCabecalho(cabecalho, this, QString::fromUtf8("Previsão"), edtPrevisao, 1, 0);
    CampoDoCabecalho(cabecalho, this, QStringLiteral("Taxa financeira"), edtTaxa, 1, 2);
    cabecalho->addWidget(chkNaoParcelar, 1, 4, 1, 2);
    CampoDoCabecalho(cabecalho, this, QString::fromUtf8("Observações:"), edtObservacao, 2, 0, 4);
    cabecalho->addWidget(btnGravar, 2, 5);
    layout->addLayout(cabecalho);

    lblProdutos = new QLabel(QStringLiteral("Produtos"), this);
    layout->addWidget(lblProdutos);
    grdProdutos = Grade(this, "grdProdutos", {QString::fromUtf8("Número"), QString::fromUtf8("Código"), QString::fromUtf8("Descrição"),
                                              QStringLiteral("Complemento"), QStringLiteral("Und"), QStringLiteral("Qtde")});
    layout->addWidget(grdProdutos, 1);
    lblVinculoReqOs = cm::controles::Ligacao(this, "lblVinculoReqOs", QStringLiteral("(vincular com OS ou setor)"));
    lblVinculoReqOs->setVisible(PersonalizacaoCliente(12));
    auto *novoProduto = new QHBoxLayout;
    edtProduto = Caixa(this, "edtProduto");
    edtQtde = Caixa(this, "edtQtde");
    btnIncluirProduto = new QPushButton(QStringLiteral("Incluir produto"), this);
    btnIncluirProduto->setObjectName(QStringLiteral("btnIncluirProduto"));
    btnExcluirProduto = new QPushButton(QStringLiteral("Excluir produto"), this);
    btnExcluirProduto->setObjectName(QStringLiteral("btnExcluirProduto"));
    novoProduto->addWidget(cm::controles::Rotulo(this, QStringLiteral("Produto"), edtProduto));
    novoProduto->addWidget(edtProduto);
    novoProduto->addWidget(cm::controles::Rotulo(this, QStringLiteral("Qtde"), edtQtde));
    novoProduto->addWidget(edtQtde);
    novoProduto->addWidget(btnIncluirProduto);
    novoProduto->addWidget(btnExcluirProduto);
    novoProduto->addWidget(lblVinculoReqOs);
    layout->addLayout(novoProduto);

    auto *inferior = new QHBoxLayout;
    auto *fornecedores = new QVBoxLayout;
    // the whole map's suppliers at once
    auto *ligacoes = new QHBoxLayout;
    lblIncluirFornecedores = cm::controles::Ligacao(this, "lblIncluirFornecedores", QStringLiteral("Incluir fornecedores"));
    lblIncluirFornecedores->setToolTip(QStringLiteral("Incluir novos fornecedores"));
    lblExcluirFornecedores = cm::controles::Ligacao(this, "lblExcluirFornecedores", QStringLiteral("Excluir fornecedores"));
    ligacoes->addWidget(lblIncluirFornecedores);
    ligacoes->addWidget(lblExcluirFornecedores);
    ligacoes->addStretch(1);
    fornecedores->addLayout(ligacoes);
    grdFornecedores = Grade(this, "grdFornecedores", {QStringLiteral("Nome"), QString::fromUtf8("Número"), QString::fromUtf8("Valor unitário"),
                                                      QStringLiteral("Valor a pagar"), QStringLiteral("Vencedor")});
    fornecedores->addWidget(grdFornecedores, 1);
    auto *novoFornecedor = new QHBoxLayout;
    edtFornecedor = Caixa(this, "edtFornecedor");
    btnIncluirFornecedor = new QPushButton(QStringLiteral("Incluir fornecedor"), this);
    btnIncluirFornecedor->setObjectName(QStringLiteral("btnIncluirFornecedor"));
    btnExcluirFornecedor = new QPushButton(QStringLiteral("Excluir fornecedor"), this);
    btnExcluirFornecedor->setObjectName(QStringLiteral("btnExcluirFornecedor"));
    novoFornecedor->addWidget(cm::controles::Rotulo(this, QStringLiteral("Fornecedor"), edtFornecedor));
    novoFornecedor->addWidget(edtFornecedor);
    novoFornecedor->addWidget(btnIncluirFornecedor);
    novoFornecedor->addWidget(btnExcluirFornecedor);
    fornecedores->addLayout(novoFornecedor);
    inferior->addLayout(fornecedores, 1);

    pnlCotacao = new QGroupBox(QString::fromUtf8("Cotação"), this);
    pnlCotacao->setObjectName(QStringLiteral("pnlCotacao"));
    auto *cotacao = new QFormLayout(pnlCotacao);
    const auto linha = [&](const QString &texto, QLineEdit *&campo, const char *nome, bool somenteLeitura = false) {
        campo = Caixa(pnlCotacao, nome);
        campo->setReadOnly(somenteLeitura);
        auto *l = new QLabel(texto, pnlCotacao);
        l->setBuddy(campo);
        cotacao->addRow(l, campo);
    };
    linha(QString::fromUtf8("Valor unitário:"), edtValorUnitario, "edtValorUnitario");
    linha(QString::fromUtf8("IPI unitário:"), edtIPI, "edtIPI");
    linha(QStringLiteral("Disponibilidade:"), edtDisponibilidade, "edtDisponibilidade");
    linha(QStringLiteral("Valor total:"), edtValorTotal, "edtValorTotal", true);
    linha(QString::fromUtf8("Condições:"), edtCondicoes, "edtCondicoes");
    linha(QStringLiteral("Prazo de entrega:"), edtPrazo, "edtPrazo");
    linha(QStringLiteral("Frete:"), edtFrete, "edtFrete");
    linha(QStringLiteral("Outros:"), edtOutros, "edtOutros");
    linha(QStringLiteral("Descontos:"), edtDescontos, "edtDescontos");
    linha(QStringLiteral("Valor a pagar:"), edtValorAPagar, "edtValorAPagar", true);
    btnGravarCotacao = new QPushButton(QString::fromUtf8("Gravar cotação"), pnlCotacao);
    btnGravarCotacao->setObjectName(QStringLiteral("btnGravarCotacao"));
    cotacao->addRow(btnGravarCotacao);
    inferior->addWidget(pnlCotacao);
    layout->addLayout(inferior, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnNovo = new QPushButton(QStringLiteral("&Novo"), this);
    btnNovo->setObjectName(QStringLiteral("btnNovo"));
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnNovo);
    botoes->addWidget(btnExcluir);
    botoes->addWidget(btnFechar);
    layout->addLayout(botoes);
    btnExcluir->setVisible(modo_ == 2);
    resize(900, 620);

    const auto protegido = [this](const char *nome, auto f) { return Protegido(this, QString::fromLatin1(nome), f); };
    connect(edtNumero, &QLineEdit::editingFinished, this, protegido("TEdicaoMapaCotacao::edtNumeroExit", [this] { NumeroDigitado(); }));
    connect(btnGravar, &QPushButton::clicked, this, protegido("TEdicaoMapaCotacao::btnGravarClick", [this] { GravarCabecalho(); }));
    connect(btnIncluirProduto, &QPushButton::clicked, this, protegido("TEdicaoMapaCotacao::btnIncluirProdutoClick", [this] { IncluirProduto(); }));
    connect(btnExcluirProduto, &QPushButton::clicked, this, protegido("TEdicaoMapaCotacao::btnExcluirProdutoClick", [this] { ExcluirProduto(); }));
    connect(btnIncluirFornecedor, &QPushButton::clicked, this,
            protegido("TEdicaoMapaCotacao::btnIncluirFornecedorClick", [this] { IncluirFornecedor(); }));
    connect(btnExcluirFornecedor, &QPushButton::clicked, this,
            protegido("TEdicaoMapaCotacao::btnExcluirFornecedorClick", [this] { ExcluirFornecedor(); }));
    connect(lblIncluirFornecedores, &QPushButton::clicked, this,
            protegido("TEdicaoMapaCotacao::lblIncluirFornecedoresClick", [this] { IncluirFornecedoresNoMapa(); }));
    connect(lblExcluirFornecedores, &QPushButton::clicked, this,
            protegido("TEdicaoMapaCotacao::lblExcluirFornecedoresClick", [this] { ExcluirFornecedorDoMapa(); }));
    connect(lblVinculoReqOs, &QPushButton::clicked, this, protegido("TEdicaoMapaCotacao::lblVinculoReqOsClick", [this] {
                if (mapa_ <= 0)
                    throw EErro(QString::fromUtf8("Não há mapa de cotação definido"));
                TAmpulheta ampulheta;
                AbrirVinculoMapaOS(mapa_);
            }));
    connect(btnGravarCotacao, &QPushButton::clicked, this, protegido("TEdicaoMapaCotacao::btnGravarCotacaoClick", [this] { GravarCotacao(); }));
    connect(btnNovo, &QPushButton::clicked, this, protegido("TEdicaoMapaCotacao::btnNovoClick", [this] { Novo(); }));
    connect(btnExcluir, &QPushButton::clicked, this, protegido("TEdicaoMapaCotacao::btnExcluirClick", [this] { ExcluirMapa(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    connect(grdProdutos, &QTableWidget::currentCellChanged, this,
            protegido("TEdicaoMapaCotacao::grdProdutosChange", [this] { LerFornecedores(); }));
    connect(grdFornecedores, &QTableWidget::currentCellChanged, this,
            protegido("TEdicaoMapaCotacao::grdFornecedoresChange", [this] { MostrarCotacao(); }));
    Novo();
    InicializarCustomizacao();
}

TEdicaoMapaCotacao::~TEdicaoMapaCotacao() = default;

qint64 TEdicaoMapaCotacao::ItemAtual() const
{
    const QTableWidgetItem *i = grdProdutos->currentRow() >= 0 ? grdProdutos->item(grdProdutos->currentRow(), 0) : nullptr;
    return i ? i->data(Qt::UserRole).toLongLong() : 0;
}

qint64 TEdicaoMapaCotacao::PropostaAtual() const
{
    const QTableWidgetItem *i = grdFornecedores->currentRow() >= 0 ? grdFornecedores->item(grdFornecedores->currentRow(), 0) : nullptr;
    return i ? i->data(Qt::UserRole).toLongLong() : 0;
}

void TEdicaoMapaCotacao::Habilitar()
{
    const bool salvo = mapa_ > 0;
    const bool comItens = salvo && grdProdutos->rowCount() > 0;
    for (QWidget *w : {static_cast<QWidget *>(lblProdutos), static_cast<QWidget *>(grdProdutos), static_cast<QWidget *>(edtProduto),
                       static_cast<QWidget *>(edtQtde), static_cast<QWidget *>(btnIncluirProduto)})
        w->setEnabled(salvo);
    btnExcluirProduto->setEnabled(comItens);
    for (QWidget *w : {static_cast<QWidget *>(grdFornecedores), static_cast<QWidget *>(edtFornecedor),
                       static_cast<QWidget *>(btnIncluirFornecedor), static_cast<QWidget *>(btnExcluirFornecedor),
                       static_cast<QWidget *>(lblIncluirFornecedores), static_cast<QWidget *>(lblExcluirFornecedores)})
        w->setEnabled(comItens);
    lblVinculoReqOs->setEnabled(salvo);
    pnlCotacao->setEnabled(comItens && grdFornecedores->rowCount() > 0);
    btnExcluir->setEnabled(salvo);
}

void TEdicaoMapaCotacao::Novo()
{
    mapa_ = 0;
    for (QLineEdit *e : {edtNumero, edtLocal, edtPrevisao, edtTaxa, edtObservacao, edtProduto, edtQtde, edtFornecedor})
        e->clear();
    edtData->setText(ModuloDados->ObterDataServidor().toString(QStringLiteral("dd/MM/yyyy")));
    chkNaoParcelar->setChecked(false);
    grdProdutos->setRowCount(0);
    grdFornecedores->setRowCount(0);
    MostrarCotacao();
    Habilitar();
    edtNumero->setFocus();
}

void TEdicaoMapaCotacao::NumeroDigitado()
{
    const QString t = edtNumero->text().trimmed();
    const int numero = t.toInt();
    if (numero <= 0 || numero == mapa_)
        return;
    const auto m = Ler(QStringLiteral("select NUMMAP from MAPCOT where NUMMAP = :N and Tipo = 'Comum'"), {{QStringLiteral("N"), numero}});
    if (m->isEmpty()) {
        // a new map that keeps the number typed
        mapa_ = 0;
        grdProdutos->setRowCount(0);
        grdFornecedores->setRowCount(0);
        Habilitar();
        return;
    }
    CarregarMapa(numero);
}

void TEdicaoMapaCotacao::CarregarMapa(int numero)
{
    const auto m = Ler(QStringLiteral("select * from MAPCOT where NUMMAP = :N and Tipo = 'Comum'"), {{QStringLiteral("N"), numero}});
    if (m->isEmpty())
        throw EErro(QString::fromUtf8("Mapa %1 não encontrado").arg(numero));
    mapa_ = numero;
    lido_ = servico_.LerMapa(numero).value_or(cm::DadosDoMapa{});
    edtNumero->setText(QString::number(numero));
    const auto data = [&](const char *c) {
        const QVariant v = Campo(*m, QString::fromLatin1(c));
        return v.isNull() ? QString() : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    };
    edtData->setText(data("DATINIMAP"));
    edtPrevisao->setText(data("DATFECMAP"));
    edtLocal->setText(Texto(Campo(*m, QStringLiteral("LOCAL"))));
    edtTaxa->setText(Texto(Campo(*m, QStringLiteral("TAXA"))));
    edtObservacao->setText(Texto(Campo(*m, QStringLiteral("OBSERVACAO"))));
    chkNaoParcelar->setChecked(Campo(*m, QString::fromUtf8("NãoParcelar")).toString().trimmed().toUpper() == u"S");
    LerProdutos();
}

void TEdicaoMapaCotacao::GravarCabecalho()
{
    TAmpulheta ampulheta;
    const QVariant taxa = NumeroOuNulo(edtTaxa);
    const QDate data = Data(edtData), previsao = Data(edtPrevisao);
    if (mapa_ == 0) {
        cm::DadosDoMapa d;
        d.Numero = edtNumero->text().trimmed().toInt();
        d.Data = data;
        d.Previsao = previsao;
        d.Local = edtLocal->text();
        d.Observacao = edtObservacao->text();
        d.Taxa = taxa;
        d.NaoParcelar = chkNaoParcelar->isChecked();
        CarregarMapa(servico_.CriarMapa(d));
        edtProduto->setFocus();
        return;
    }
    cm::DadosDoMapa d = lido_;
    d.Data = data;
    d.Previsao = previsao;
    d.Local = edtLocal->text();
    d.Observacao = edtObservacao->text();
    d.Taxa = taxa;
    d.NaoParcelar = chkNaoParcelar->isChecked();
    servico_.AlterarCabecalho(mapa_, lido_, d);
    lido_ = servico_.LerMapa(mapa_).value_or(d);
}

void TEdicaoMapaCotacao::LerProdutos(qint64 manter)
{
    const auto itens = Ler(QStringLiteral("select i.NUMMAPIT, i.NUMREF, r.Codref, r.Ident, r.Unidade, i.COMPLEMENT, i.QTDE from MapcotIt i\n"
                                          "left join REF r on r.Numref = i.NUMREF where i.NUMMAP = :M order by i.NUMREF, i.NUMMAPIT"),
                           {{QStringLiteral("M"), mapa_}});
    const QSignalBlocker bloqueio(grdProdutos);
    grdProdutos->setRowCount(0);
    int atual = 0;
    for (int n = 0; !itens->eof(); itens->next(), ++n) {
        grdProdutos->insertRow(n);
        const qint64 chave = Campo(*itens, QStringLiteral("NUMMAPIT")).toLongLong();
        if (chave == manter)
            atual = n;
        Linha(grdProdutos, n,
              {Texto(Campo(*itens, QStringLiteral("NUMREF"))), Texto(Campo(*itens, QStringLiteral("Codref"))),
               Texto(Campo(*itens, QStringLiteral("Ident"))), Texto(Campo(*itens, QStringLiteral("COMPLEMENT"))),
               Texto(Campo(*itens, QStringLiteral("Unidade"))), Texto(Campo(*itens, QStringLiteral("QTDE")))},
              chave);
    }
    if (grdProdutos->rowCount() > 0)
        grdProdutos->setCurrentCell(atual, 0);
    LerFornecedores();
}

void TEdicaoMapaCotacao::LerFornecedores(qint64 manter)
{
    const auto propostas = Ler(QStringLiteral("select s.NUMMAPSI, s.FORNECEDOR, c.NOMECAD, s.VALORUNI, s.PAGAR, s.VENCEDOR from MapcotSI s\n"
                                              "left join CADASTRO c on c.NUMCAD = s.FORNECEDOR where s.NUMMAPIT = :I order by s.NUMMAPSI"),
                               {{QStringLiteral("I"), ItemAtual()}});
    {
        const QSignalBlocker bloqueio(grdFornecedores);
        grdFornecedores->setRowCount(0);
        int atual = 0;
        for (int n = 0; !propostas->eof(); propostas->next(), ++n) {
            grdFornecedores->insertRow(n);
            const qint64 chave = Campo(*propostas, QStringLiteral("NUMMAPSI")).toLongLong();
            if (chave == manter)
                atual = n;
            Linha(grdFornecedores, n,
                  {Texto(Campo(*propostas, QStringLiteral("NOMECAD"))), Texto(Campo(*propostas, QStringLiteral("FORNECEDOR"))),
                   Texto(Campo(*propostas, QStringLiteral("VALORUNI")), 2), Texto(Campo(*propostas, QStringLiteral("PAGAR")), 2),
                   Campo(*propostas, QStringLiteral("VENCEDOR")).toString().trimmed().toUpper() == u"S" ? QStringLiteral("Sim") : QString()},
                  chave);
        }
        if (grdFornecedores->rowCount() > 0)
            grdFornecedores->setCurrentCell(atual, 0);
    }
    MostrarCotacao();
    Habilitar();
}

void TEdicaoMapaCotacao::MostrarCotacao()
{
    const qint64 proposta = PropostaAtual();
    const auto s = Ler(QStringLiteral("select * from MapcotSI where NUMMAPSI = :S"), {{QStringLiteral("S"), proposta}});
    const auto mostrar = [&](QLineEdit *e, const char *coluna, int casas = -1) {
        e->setText(s->isEmpty() ? QString() : Texto(Campo(*s, QString::fromUtf8(coluna)), casas));
    };
    mostrar(edtValorUnitario, "VALORUNI");
    mostrar(edtIPI, "IPI");
    mostrar(edtDisponibilidade, "Qtde disponível");
    mostrar(edtValorTotal, "VALOR", 2);
    mostrar(edtCondicoes, "OPERACAO");
    mostrar(edtPrazo, "PRAZO");
    mostrar(edtFrete, "FRETE");
    mostrar(edtOutros, "OUTROS");
    mostrar(edtDescontos, "DESCONTO");
    mostrar(edtValorAPagar, "PAGAR", 2);
}

void TEdicaoMapaCotacao::IncluirProduto()
{
    if (mapa_ <= 0)
        return;
    TAmpulheta ampulheta;
    const auto produto = Numero(edtProduto);
    const auto qtde = Numero(edtQtde);
    if (!produto || *produto <= 0)
        throw EErro(QStringLiteral("Informe o produto"));
    const qint64 item = servico_.IncluirItem(mapa_, qint64(*produto), qtde.value_or(0));
    edtProduto->clear();
    edtQtde->clear();
    LerProdutos(item);
    edtProduto->setFocus();
}

void TEdicaoMapaCotacao::ExcluirProduto()
{
    const qint64 item = ItemAtual();
    if (!item)
        return;
    TAmpulheta ampulheta;
    try {
        servico_.ExcluirItem(item);
    } catch (...) {
        LerProdutos(item);
        throw;
    }
    LerProdutos();
}

void TEdicaoMapaCotacao::IncluirFornecedor()
{
    const qint64 item = ItemAtual();
    const auto fornecedor = Numero(edtFornecedor);
    if (!item || !fornecedor || *fornecedor <= 0)
        return;
    TAmpulheta ampulheta;
    // one bid per supplier on an item
    const auto existe = Ler(QStringLiteral("select NUMMAPSI from MapcotSI where NUMMAPIT = :I and FORNECEDOR = :F"),
                            {{QStringLiteral("I"), item}, {QStringLiteral("F"), int(*fornecedor)}});
    const qint64 proposta = existe->isEmpty() ? servico_.IncluirProposta(item, int(*fornecedor))
                                              : Campo(*existe, QStringLiteral("NUMMAPSI")).toLongLong();
    edtFornecedor->clear();
    LerFornecedores(proposta);
    edtValorUnitario->setFocus();
}

void TEdicaoMapaCotacao::ExcluirFornecedor()
{
    const qint64 proposta = PropostaAtual();
    if (!proposta)
        return;
    TAmpulheta ampulheta;
    servico_.ExcluirProposta(proposta);
    LerFornecedores();
}

void TEdicaoMapaCotacao::IncluirFornecedoresNoMapa()
{
    cm::IncluirFornecedoresNoMapa(this, servico_, mapa_, [this, item = ItemAtual()] { LerProdutos(item); });
}

void TEdicaoMapaCotacao::ExcluirFornecedorDoMapa()
{
    cm::ExcluirFornecedorDoMapa(this, servico_, mapa_, [this, item = ItemAtual()] { LerProdutos(item); });
}

void TEdicaoMapaCotacao::GravarCotacao()
{
    const qint64 proposta = PropostaAtual();
    if (!proposta)
        return;
    TAmpulheta ampulheta;
    const auto s = Ler(QStringLiteral("select * from MapcotSI where NUMMAPSI = :S"), {{QStringLiteral("S"), proposta}});
    QVariantMap mudancas;
    const auto comparar = [&](QLineEdit *e, const char *coluna, bool texto = false) {
        const QString nome = QString::fromUtf8(coluna);
        QVariant novo;
        if (texto) {
            const QString t = e->text().trimmed();
            novo = t.isEmpty() ? QVariant() : QVariant(t);
        } else {
            novo = NumeroOuNulo(e);
        }
        const QVariant antigo = Campo(*s, nome);
        const bool igual = texto ? antigo.toString().trimmed() == novo.toString()
                                 : (antigo.isNull() == novo.isNull() && (novo.isNull() || std::abs(antigo.toDouble() - novo.toDouble()) < cm::Tolerancia));
        if (!igual)
            mudancas.insert(nome, novo);
    };
    comparar(edtValorUnitario, "VALORUNI");
    comparar(edtIPI, "IPI");
    comparar(edtDisponibilidade, "Qtde disponível");
    comparar(edtCondicoes, "OPERACAO", true);
    comparar(edtPrazo, "PRAZO");
    comparar(edtFrete, "FRETE");
    comparar(edtOutros, "OUTROS");
    comparar(edtDescontos, "DESCONTO");
    if (mudancas.contains(QStringLiteral("PRAZO")) && !mudancas.value(QStringLiteral("PRAZO")).isNull())
        mudancas.insert(QStringLiteral("PRAZO"), mudancas.value(QStringLiteral("PRAZO")).toInt());
    if (!mudancas.isEmpty())
        servico_.AlterarProposta(proposta, mudancas);
    LerFornecedores(proposta);
}

void TEdicaoMapaCotacao::ExcluirMapa()
{
    if (mapa_ <= 0)
        return;
    TAmpulheta ampulheta;
    try {
        servico_.ExcluirMapa(mapa_);
    } catch (const EAbort &) {
        CarregarMapa(mapa_);
        return;
    } catch (...) {
        CarregarMapa(mapa_);
        throw;
    }
    Novo();
}

void AbrirEdicaoMapaCotacao(std::unique_ptr<TSolicitante> solicitante, const QString &itemDoMenu)
{
    MostrarForm(new TEdicaoMapaCotacao(ui::mainWindow(), itemDoMenu.startsWith(QStringLiteral("imc"), Qt::CaseInsensitive) ? 2 : 1,
                                       std::move(solicitante)));
}
