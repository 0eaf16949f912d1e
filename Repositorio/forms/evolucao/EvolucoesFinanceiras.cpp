#include "Repositorio/forms/evolucao/EvolucoesFinanceiras.h"
#include "Repositorio/forms/erro/Protegido.h"

#include <QCollator>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

void janelaDimensionavel(QDialog *janela)
{
    janela->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    janela->setSizeGripEnabled(true);
}

struct Coluna {
    QString titulo;
    bool aDireita = false;
};

QTreeWidget *listaDeDocumentos(const QString &nome, const QList<Coluna> &colunas, bool linhaInteira, QWidget *pai)
{
    auto *lista = new QTreeWidget(pai);
    lista->setObjectName(nome);
    lista->setRootIsDecorated(false);
    lista->setUniformRowHeights(true);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setSelectionBehavior(linhaInteira ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    lista->setAllColumnsShowFocus(linhaInteira);
    auto *cabecalho = new QTreeWidgetItem;
    for (int i = 0; i < colunas.size(); ++i) {
        cabecalho->setText(i, colunas[i].titulo);
        if (colunas[i].aDireita)
            cabecalho->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
    lista->setHeaderItem(cabecalho);
    return lista;
}

QLabel *rotulo(const QString &texto, QWidget *pai, const QString &nome = {})
{
    auto *r = new QLabel(texto, pai);
    r->setTextFormat(Qt::PlainText);
    if (!nome.isEmpty())
        r->setObjectName(nome);
    return r;
}

// A lowered panel filled by one label.
QLabel *painelComRotulo(const QString &nome, bool quebrarLinhas, QWidget *pai, QWidget **painel)
{
    auto *moldura = new QFrame(pai);
    moldura->setFrameShape(QFrame::Panel);
    moldura->setFrameShadow(QFrame::Sunken);
    auto *layout = new QVBoxLayout(moldura);
    layout->setContentsMargins(4, 2, 4, 2);
    QLabel *r = rotulo(QString(), moldura, nome);
    r->setWordWrap(quebrarLinhas);
    layout->addWidget(r);
    *painel = moldura;
    return r;
}

// Numbers as the lists show them (the operator's "1.234,56") or as code writes them.
std::optional<double> numero(const QString &texto)
{
    bool ok = false;
    const QString t = texto.trimmed();
    double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

std::optional<qlonglong> inteiro(const QString &texto)
{
    bool ok = false;
    const qlonglong v = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qlonglong>(v) : std::nullopt;
}

// Numbers first in ascending order; texts that are not numbers after them, as they were.
template <typename T> bool menorNumero(const std::optional<T> &a, const std::optional<T> &b)
{
    if (a && b)
        return *a < *b;
    return a.has_value() && !b.has_value();
}

// Ascending and stable, so rows that compare equal keep the order the caller gave them.
void ordenar(QTreeWidget *lista, const std::function<bool(const QTreeWidgetItem *, const QTreeWidgetItem *)> &menor)
{
    QList<QTreeWidgetItem *> itens;
    while (lista->topLevelItemCount() > 0)
        itens << lista->takeTopLevelItem(0);
    std::stable_sort(itens.begin(), itens.end(), menor);
    lista->addTopLevelItems(itens);
}

void ordenarPorInteiro(QTreeWidget *lista, int coluna)
{
    ordenar(lista, [coluna](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        return menorNumero(inteiro(a->text(coluna)), inteiro(b->text(coluna)));
    });
}

}

TEvolucaoGeracaoCobranca::TEvolucaoGeracaoCobranca(QWidget *dono) : TEvolucao(dono)
{
    setObjectName(QStringLiteral("EvolucaoGeracaoCobranca"));
    janelaDimensionavel(this);
    setWindowTitle(QStringLiteral("Geração de cobrança"));
    resize(480, 320);
    AdicionarAoCorpo(rotulo(QStringLiteral("Documentos gerados:"), this), 0);
    lstDocs = listaDeDocumentos(QStringLiteral("lstDocs"),
                                {{QStringLiteral("Erro")},
                                 {QStringLiteral("Nº Interno")},
                                 {QStringLiteral("Nº Cliente"), true},
                                 {QStringLiteral("Nome")}},
                                true, this);
    AdicionarAoCorpo(lstDocs);
    lblImprimir = rotulo(QStringLiteral("Imprimir"), pnlInferior, QStringLiteral("lblImprimir"));
    lblImprimir->setCursor(Qt::PointingHandCursor);
    lblImprimir->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    lblImprimir->installEventFilter(this);
    lblImprimir->setVisible(false);
    lblHaErros = rotulo(QStringLiteral("Há erros"), pnlInferior, QStringLiteral("lblHaErros"));
    lblHaErros->setVisible(false);
    auto *inferior = static_cast<QBoxLayout *>(pnlInferior->layout());
    inferior->insertWidget(0, lblHaErros);
    inferior->insertWidget(0, lblImprimir);
}

void TEvolucaoGeracaoCobranca::lblImprimirClick()
{
    ImprimirListaDaEvolucao(QStringLiteral("Geração de cobrança: Documentos gerados"), *lstDocs);
}

bool TEvolucaoGeracaoCobranca::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == lblImprimir && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        ExecutarProtegido(this, QStringLiteral("TEvolucaoGeracaoCobranca::lblImprimirClick"), [this] { lblImprimirClick(); });
        return true;
    }
    return TEvolucao::eventFilter(objeto, evento);
}

TEvolucaoConciliacao::TEvolucaoConciliacao(QWidget *dono) : TEvolucao(dono)
{
    setObjectName(QStringLiteral("EvolucaoConciliacao"));
    setWindowTitle(QStringLiteral("Conciliando saldo ..."));
}

TEvolucaoAgrupamento::TEvolucaoAgrupamento(QWidget *dono) : TEvolucao(dono)
{
    setObjectName(QStringLiteral("EvolucaoAgrupamento"));
    setWindowTitle(QStringLiteral("Agrupando documentos..."));
    resize(320, 300);
    AdicionarAoCorpo(rotulo(QStringLiteral("Lançamentos Agrupados:"), this), 0);
    LstDocs = listaDeDocumentos(QStringLiteral("LstDocs"), {{QStringLiteral("Número")}, {QStringLiteral("Valor"), true}},
                                false, this);
    AdicionarAoCorpo(LstDocs);
    LstDocs->header()->setSectionsClickable(true);
    connect(LstDocs->header(), &QHeaderView::sectionClicked, this, &TEvolucaoAgrupamento::LstDocsColumnClick);
}

void TEvolucaoAgrupamento::LstDocsColumnClick(int coluna)
{
    if (coluna == 0)
        ordenarPorInteiro(LstDocs, 0);
    else if (coluna == 1)
        // Compared as amounts: values a few cents apart are ordered too.
        ordenar(LstDocs, [](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
            return menorNumero(numero(a->text(1)), numero(b->text(1)));
        });
}

TEvolucaoFaturamento::TEvolucaoFaturamento(QWidget *dono) : TEvolucao(dono)
{
    setObjectName(QStringLiteral("EvolucaoFaturamento"));
    setWindowTitle(QStringLiteral("Faturando documentos..."));
    resize(360, 320);
    AdicionarAoCorpo(rotulo(QStringLiteral("Documentos gerados:"), this), 0);
    lstDocs = listaDeDocumentos(QStringLiteral("lstDocs"),
                                {{QStringLiteral("N° Interno")}, {QStringLiteral("Vencimento")}, {QStringLiteral("Valor"), true}},
                                true, this);
    AdicionarAoCorpo(lstDocs);
    QWidget *painel = nullptr;
    lblFatura = painelComRotulo(QStringLiteral("lblFatura"), false, this, &painel);
    AdicionarAoCorpo(painel, 0);
}

TEvolucaoQuitacao::TEvolucaoQuitacao(QWidget *dono) : TEvolucao(dono)
{
    setObjectName(QStringLiteral("EvolucaoQuitacao"));
    setWindowTitle(QStringLiteral("Quitando documentos..."));
    resize(360, 340);
    AdicionarAoCorpo(rotulo(QStringLiteral("Documentos quitados:"), this), 0);
    lstDocs = listaDeDocumentos(QStringLiteral("lstDocs"),
                                {{QStringLiteral("N° Interno")}, {QStringLiteral("Vencimento")}, {QStringLiteral("Valor"), true}},
                                true, this);
    AdicionarAoCorpo(lstDocs);
    QWidget *painel = nullptr;
    lblReporte = painelComRotulo(QStringLiteral("lblReporte"), true, this, &painel);
    AdicionarAoCorpo(painel, 0);
}

TEvolucaoEstornoAgrupamento::TEvolucaoEstornoAgrupamento(QWidget *dono) : TEvolucao(dono)
{
    setObjectName(QStringLiteral("EvolucaoEstornoAgrupamento"));
    setWindowTitle(QStringLiteral("Estornado agrupamentos..."));
    resize(320, 300);
    AdicionarAoCorpo(rotulo(QStringLiteral("Agrupamentos estornados:"), this), 0);
    LstDocs = listaDeDocumentos(QStringLiteral("LstDocs"), {{QStringLiteral("Número")}}, false, this);
    AdicionarAoCorpo(LstDocs);
    LstDocs->header()->setSectionsClickable(true);
    connect(LstDocs->header(), &QHeaderView::sectionClicked, this, &TEvolucaoEstornoAgrupamento::LstDocsColumnClick);
}

void TEvolucaoEstornoAgrupamento::LstDocsColumnClick(int coluna)
{
    if (coluna == 0) {
        ordenarPorInteiro(LstDocs, 0);
    } else if (coluna == 1) {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        ordenar(LstDocs, [&collator](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
            return collator.compare(a->text(1), b->text(1)) < 0;
        });
    }
}
