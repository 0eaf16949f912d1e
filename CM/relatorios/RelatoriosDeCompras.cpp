/*
 * Builds the purchase reports by period, each from an options window that collects the choices and
 * a preview window that owns the query and the layout. The preview queries are lists of lines with
 * SQL comments as markers; the options window replaces a marker line with a condition or an
 * ordering and then fills the parameters, so marker texts and line positions are shared between
 * the two sides. Most statements have a twin ending in 1=0 that supplies the filter's fields
 * without rows. Windows that add controls do so before calling Inicializar and RestaurarMemorias,
 * so that both find them in place.
 */
#include "CM/relatorios/RelatoriosDeCompras.h"

#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Objects.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace cm {

// Rewrites a condition from the filter's field names to the expressions behind them: "[Sigla] =
// 'X'" becomes "coalesce(f.SIGLAFOR, c.IDENT) = 'X'". The brackets are part of the match, so
// Compras does not touch [Compras Bruto]. Pairs are applied in turn to the text already rewritten,
// so an expression must not contain the bracketed name of a later pair.
QString CondicaoSobreAsColunas(QString condicao, const QList<QPair<QString, QString>> &mapa)
{
    for (const auto &[nome, expressao] : mapa)
        condicao.replace(QRegularExpression(QStringLiteral("\\[") + QRegularExpression::escape(nome) + QStringLiteral("\\]"),
                                            QRegularExpression::CaseInsensitiveOption),
                         expressao);
    return condicao;
}

// Draws one bar per entry, scaled to the largest value, and returns the picture as PNG bytes. The
// result is empty when there are no bars or when the title and labels leave no height for the
// plot. Sizes under 60 pixels are raised to 60.
QByteArray GraficoDeComprasPorOperacao(const std::vector<BarraDoGrafico> &barras, const QSize &tamanho)
{
    QImage imagem(tamanho.expandedTo(QSize(60, 60)), QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    QFont fonte(QStringLiteral("Arial"));
    // The type grows with the picture: 480 pixels high gives 20, and below 240 the minimum of 9
    // applies.
    fonte.setPixelSize(std::max(9, imagem.height() / 24));
    p.setFont(fonte);
    const QFontMetrics m(fonte);
    const int altoTexto = m.height();
    const QRect titulo(0, 4, imagem.width(), altoTexto + 4);
    // The painter keeps its own copy of the font, so each change to fonte has to be handed over
    // again with setFont.
    fonte.setBold(true);
    p.setFont(fonte);
    p.drawText(titulo, Qt::AlignCenter, QString::fromUtf8("Compras por operação"));
    fonte.setBold(false);
    p.setFont(fonte);
    // the plot between the title, the values above the bars and the labels below them
    const QRect area(8, titulo.bottom() + altoTexto + 6, imagem.width() - 16, imagem.height() - titulo.bottom() - 3 * altoTexto - 14);
    p.setPen(Qt::black);
    p.drawLine(area.bottomLeft(), area.bottomRight());
    // Starting from 0 keeps negative totals out of the scale; if no value is positive it stays 0,
    // which the height calculation tests before dividing.
    double maior = 0;
    for (const BarraDoGrafico &b : barras)
        maior = std::max(maior, b.Valor);
    if (barras.empty() || area.height() <= 0)
        return {};
    // Each bar owns an equal slot: four bars in 400 pixels get 100 each, of which the bar fills 70
    // with 15 free on either side.
    const double largura = double(area.width()) / double(barras.size());
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    static const QColor cores[] = {QColor(65, 105, 225), QColor(220, 20, 60), QColor(46, 139, 87), QColor(255, 165, 0), QColor(138, 43, 226),
                                   QColor(0, 139, 139)};
    for (size_t i = 0; i < barras.size(); ++i) {
        const BarraDoGrafico &b = barras[i];
        // With a plot 300 high and a largest value of 2000, a value of 500 rises 75 pixels. Zero
        // and negative values get a flat bar, but their amount is still printed.
        const double altura = maior > 0 && b.Valor > 0 ? area.height() * b.Valor / maior : 0;
        const QRectF barra(area.left() + largura * double(i) + largura * 0.15, area.bottom() - altura, largura * 0.7, altura);
        // The colours repeat from the seventh bar on.
        p.fillRect(barra, cores[i % (sizeof cores / sizeof cores[0])]);
        p.setPen(Qt::black);
        p.drawRect(barra);
        // One text box per slot, moved twice: above the top of the bar for the amount and under
        // the base line for the label, which is cut with an ellipsis at the slot's width.
        const QRectF coluna(area.left() + largura * double(i), 0, largura, altoTexto);
        p.drawText(coluna.translated(0, barra.top() - altoTexto - 2), Qt::AlignHCenter | Qt::AlignBottom, br.toString(b.Valor, 'f', 2));
        p.drawText(coluna.translated(0, area.bottom() + 2), Qt::AlignHCenter | Qt::AlignTop,
                   m.elidedText(b.Rotulo, Qt::ElideRight, int(largura)));
    }
    // Painting is finished before the image is encoded.
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return png;
}

}

namespace {

// A purchase: an entry, a billing-only entry or a service invoice, neither cancelled nor returned.
const QString kCompra = QString::fromUtf8(
    "d.Tipo in ('Entrada', 'Simples Faturamento', 'Nota de Serviço') and coalesce(d.SITPGTO, '') not in ('C', 'D')");
// The end is exclusive, so DATAFIM carries the day after the last one chosen. For March it is 1
// April, and a document stamped 31 March at 15:00 still counts.
const QString kEmitidaNoPeriodo = QStringLiteral("d.DATAEMI >= :DATAINI and d.DATAEMI < :DATAFIM");

// The percentage is computed outside the grouping and after the filter line, so it refers to the
// rows that remain: 300 and 100 give 75 and 25, and a filter that leaves just the first gives 100.
// The left join keeps documents without a known operation. This list is built from kCompra and
// kEmitidaNoPeriodo when the program starts, so both must stay defined above it.
const QStringList kComprasPorOperacao{
    QStringLiteral("select t.*, case when sum(t.Compras) over () = 0 then 0 else t.Compras * 100.0 / sum(t.Compras) over () end as Porcentual from ("),
    QStringLiteral("select d.OPERACAO as OPERACAO, o.DESCOPE as DESCOPE, sum(d.VALORLCTO) as Compras"),
    QStringLiteral("from DOCPAG d left join OPERACAO o on o.OPERACAO = d.OPERACAO"),
    QStringLiteral("where ") + kCompra + QStringLiteral(" and ") + kEmitidaNoPeriodo,
    QStringLiteral("group by d.OPERACAO, o.DESCOPE) t"),
    QStringLiteral("/*Filtro*/"),
    QStringLiteral("/*Ordem*/"),
};

// The average term of the entries issued in the period, in whole days: with instalments half
// of the days to the first and to the last due date, else the days to the due date; a due
// date before the issue counts 0.
const QString kPrazoMedio = QString::fromUtf8(
    "select cast(avg(1.0 * case when p < 0 then 0 else p end) as int) as [Prazo médio] from (\n"
    "select case when exists (select 1 from DOCPAGVC v where v.NUMINT = d.NUMINT)\n"
    "  then (datediff(day, d.DATAEMI, d.DATAVENC) + (select datediff(day, d.DATAEMI, max(v.DATAVENC)) from DOCPAGVC v where v.NUMINT = d.NUMINT)) / 2\n"
    "  else datediff(day, d.DATAEMI, d.DATAVENC) end as p\n"
    "from DOCPAG d where d.Tipo = 'Entrada' and d.DATAEMI >= :DATAINI and d.DATAEMI < :DATAFIM) x");

// Here the filter goes before the grouping, unlike in kComprasPorOperacao, so that it can test
// document columns such as LOCAL and CODDOC that the grouped rows no longer have. The condition
// therefore has to use the table columns, not the aliases. The group by must repeat every
// expression that is selected without a sum.
const QStringList kComprasDoFornecedor{
    QStringLiteral("select t.*, case when sum(t.Compras) over () = 0 then 0 else t.Compras * 100.0 / sum(t.Compras) over () end as Porcentual from ("),
    QStringLiteral("select d.FORNECEDOR as Fornecedor, coalesce(f.SIGLAFOR, c.IDENT) as Sigla, c.NOMECAD as NOMECAD, c.CIDADE as CIDADE,"),
    QStringLiteral("c.ESTADO as ESTADO, f.SegmentodeMercado as SegmentoDeMercado, c.CGCCPF as CGCCPF, sum(d.VALORLCTO) as Compras,"),
    QStringLiteral("sum(d.TOTITENS) as [Compras Bruto]"),
    QStringLiteral("from DOCPAG d inner join CADASTRO c on c.NUMCAD = d.FORNECEDOR left join FORNEC f on f.FORNECEDOR = d.FORNECEDOR"),
    QStringLiteral("where ") + kCompra + QStringLiteral(" and ") + kEmitidaNoPeriodo,
    QStringLiteral("/*Filtro*/"),
    QStringLiteral("group by d.FORNECEDOR, coalesce(f.SIGLAFOR, c.IDENT), c.NOMECAD, c.CIDADE, c.ESTADO, f.SegmentodeMercado, c.CGCCPF) t"),
    QStringLiteral("order by Compras desc, Fornecedor"),
};

// The filter's fields for the supplier report, one row per document instead of a sum. LOCAL,
// CODDOC and OPERACAO are offered here although the report does not print them. Each alias needs
// its pair in TRelatorioComprasPorFornecedor::AplicarFiltroNaQueryPrincipal.
const QString kCamposDasComprasPorFornecedor = QStringLiteral(
    "select * from (select d.FORNECEDOR as Fornecedor, coalesce(f.SIGLAFOR, c.IDENT) as Sigla, c.NOMECAD as NOMECAD, c.CIDADE as CIDADE, "
    "c.ESTADO as ESTADO, f.SegmentodeMercado as SegmentoDeMercado, d.VALORLCTO as Compras, d.TOTITENS as [Compras Bruto], d.LOCAL as LOCAL, "
    "d.CODDOC as CODDOC, d.OPERACAO as OPERACAO, c.CGCCPF as CGCCPF from DOCPAG d inner join CADASTRO c on c.NUMCAD = d.FORNECEDOR "
    "left join FORNEC f on f.FORNECEDOR = d.FORNECEDOR where 1=0) t");

// The item rows of any purchase outside the two statuses, entered in the period.
const QString kItensPorProduto = QString::fromUtf8(
    "select r.Numref as NUMREF, r.Codref as CODREF, r.Ident as IDENT, r.Codipi as CodIpi, r.Fornecedor as Fornecedor, r.Reffor as reffor,\n"
    "r.TipRef as TIPREF, tr.DESCTIPO as DESCTIPO, r.Unidade as UNIDADE, coalesce(i.QTDE, 0) as Quantidade,\n"
    "1.0 * coalesce(i.VALOR, 0) * coalesce(i.QTDE, 0) + 1.0 * coalesce(i.IPI, 0) * coalesce(i.QTDE, 0) as Valor, i.VALOR as [Valor Médio]\n"
    "from DOCPAGIT i\n"
    "inner join DOCPAG d on d.NUMINT = i.NUMINT\n"
    "inner join REF r on r.Numref = i.NUMREF\n"
    "inner join LOCAL l on l.LOCAL = d.LOCAL\n"
    "left join TIPREF tr on tr.TIPREF = r.TipRef\n"
    "where coalesce(d.SITPGTO, '') not in ('C', 'D') and d.DATENT >= :DATAINI and d.DATENT < :DATAFIM");

// Ends in an open "where " on purpose: the preview completes it with the purchase and period
// conditions, the options window with 1=0. Text added at the end has to leave room for both.
const QString kItensPorFornecedorEProduto = QStringLiteral(
    "select d.DATAEMI as DATAEMI, d.DATENT as DATENT, d.FORNECEDOR as FORNECEDOR, c.NOMECAD as NOMECAD, d.CODDOC as CODDOC, d.NUMDOC as NUMDOC,\n"
    "d.SERDOC as SERDOC, d.LOCAL as LOCAL, l.FILIAL as FILIAL, d.OPERACAO as OPERACAO, i.NUMREF as NUMREF, r.Codref as CODREF, r.TipRef as TIPREF,\n"
    "r.Ident as IDENT, tr.DESCTIPO as DESCTIPO, i.COMPLEMENT as COMPLEMENT, coalesce(i.QTDE, 0) as QTDE, coalesce(i.VALOR, 0) as VALOR,\n"
    "1.0 * coalesce(i.ALIQICMS, 0) * coalesce(i.VALOR, 0) / 100 as ICMS, coalesce(i.IPI, 0) as IPI\n"
    "from DOCPAGIT i\n"
    "inner join DOCPAG d on d.NUMINT = i.NUMINT\n"
    "inner join REF r on r.Numref = i.NUMREF\n"
    "inner join TIPREF tr on tr.TIPREF = r.TipRef\n"
    "inner join LOCAL l on l.LOCAL = d.LOCAL\n"
    "left join CADASTRO c on c.NUMCAD = d.FORNECEDOR\n"
    "where ");

// Finds the line that equals the marker exactly. Callers pass the constant list, not the query's
// current text, so the index is still found after the marker in the query has been replaced. This
// holds as long as replacements keep one line for one line.
int LinhaDaCompra(const QStringList &sql, const QString &marca)
{
    return int(sql.indexOf(marca));
}

QString DataDaCompra(const QDateEdit *d)
{
    return d->date().toString(QStringLiteral("dd/MM/yyyy"));
}

}

// Adds a second query, the average term, beside the main one and ties the chart to the opening of
// Consulta, so that the picture is drawn from the same rows the report prints.
TRelatorioComprasPorOperacaoVisualizacao::TRelatorioComprasPorOperacaoVisualizacao(QWidget *dono)
    : TVisualizacaoDeUmaConsulta(dono, QStringLiteral("RelatorioComprasPorOperacaoVisualizacao"), QString::fromUtf8("Compras por Operacação"),
                                 QStringLiteral("Compras"), kComprasPorOperacao, QStringLiteral("RelatorioComprasPorOperacao"))
{
    if (ModuloDados)
        Prazo.setConnection(&ModuloDados->EmpresaAdm);
    Prazo.setLockType(db::LockType::ReadOnly);
    // With the first due date 10 days after the issue and the last instalment 30 days after, the
    // document counts (10 + 30) / 2 = 20 days. The operator's filter is not applied to this query.
    Prazo.setSql(kPrazoMedio);
    Consultas << &Prazo;
    Relatorio.addDataset(QStringLiteral("Prazo"), Prazo);
    Consulta.afterOpen.chain([this](db::Dataset &) { MontarGrafico(); });
}

// Reads the open query into bars in the order of its rows, so the chart follows the ordering
// chosen for the report. It does nothing when the layout has no picture named picGrafico.
void TRelatorioComprasPorOperacaoVisualizacao::MontarGrafico()
{
    auto *grafico = dynamic_cast<report::Picture *>(Relatorio.findObject(QStringLiteral("picGrafico")));
    if (!grafico || !Consulta.isActive())
        return;
    std::vector<cm::BarraDoGrafico> barras;
    Consulta.disableControls();
    for (Consulta.first(); !Consulta.eof(); Consulta.next()) {
        const QString operacao = Consulta.fieldByName(QStringLiteral("OPERACAO")).asString().trimmed();
        barras.push_back({operacao.isEmpty() ? QString::fromUtf8("(sem operação)") : operacao,
                          Consulta.fieldByName(QStringLiteral("Compras")).asFloat()});
    }
    // The loop ends past the last row; going back to the first leaves the dataset as it was just
    // after opening.
    Consulta.first();
    Consulta.enableControls();
    // four pixels per point keep the bars sharp on paper
    const QSizeF pontos = grafico->bounds().size();
    // A picture of 400 by 200 is drawn at 1600 by 800, which also raises the type to 800 / 24 = 33
    // pixels.
    grafico->setImageData(cm::GraficoDeComprasPorOperacao(barras, QSize(int(pontos.width() * 4), int(pontos.height() * 4))));
}

TRelatorioComprasPorFornecedorVisualizacao::TRelatorioComprasPorFornecedorVisualizacao(QWidget *dono)
    : TVisualizacaoDeUmaConsulta(dono, QStringLiteral("RelatorioComprasPorFornecedorVisualizacao"), QStringLiteral("Compras por Fornecedor"),
                                 QStringLiteral("Compras"), kComprasDoFornecedor, QStringLiteral("RelatorioComprasPorFornecedor"))
{
}

TRelatorioComprasPorProdutoVisualizacao::TRelatorioComprasPorProdutoVisualizacao(QWidget *dono)
    : TVisualizacaoDeUmaConsulta(
          dono, QStringLiteral("RelatorioComprasPorProdutoVisualizacao"), QStringLiteral("Compras por produto"), QStringLiteral("Compras"),
          QStringList{QStringLiteral("select NUMREF, CODREF, IDENT, CodIpi, Fornecedor, reffor, TIPREF, DESCTIPO, UNIDADE, sum(Quantidade) as Quantidade,"),
                      QString::fromUtf8("sum(Valor) as Valor, case when sum(Quantidade) = 0 then null else sum(Valor) / sum(Quantidade) end as [Valor Médio]"),
                      QStringLiteral("from (select * from (")}
              + kItensPorProduto.split(u'\n') + QStringList{QStringLiteral("/*Lugar*/"), QStringLiteral(") l"), QStringLiteral("/*WHERE*/"), QStringLiteral(") t"),
                                                             QStringLiteral("group by NUMREF, CODREF, IDENT, CodIpi, Fornecedor, reffor, TIPREF, DESCTIPO, UNIDADE"),
                                                             QStringLiteral("order by IDENT")},
          QStringLiteral("RelatorioComprasPorProduto"))
{
}

// The item text, closed with the purchase and period conditions, becomes a subquery so that the
// filter can name its aliases.
TComprasPorFornecedorEProdutoVisualizacao::TComprasPorFornecedorEProdutoVisualizacao(QWidget *dono)
    : TVisualizacaoDeUmaConsulta(dono, QStringLiteral("ComprasPorFornecedorEProdutoVisualizacao"), QStringLiteral("Compras por fornecedor e produto"),
                                 QStringLiteral("Movimento"),
                                 QStringList{QStringLiteral("select * from (")} + (kItensPorFornecedorEProduto + kCompra + QStringLiteral(" and ") + kEmitidaNoPeriodo).split(u'\n')
                                     + QStringList{QStringLiteral(") t"), QStringLiteral("/*WHERE*/"),
                                                   QStringLiteral("ORDER BY FORNECEDOR, IDENT, DATAEMI, CODDOC, NUMDOC, SERDOC")},
                                 QStringLiteral("ComprasPorFornecedorEProduto"))
{
}

// Prints the two days as chosen, without the extra day that the queries receive as their upper
// bound.
QString TRelatorioDeComprasDoPeriodo::DescricaoDasOpcoes()
{
    return QString::fromUtf8("Período de ") + DataDaCompra(edtDataInicial) + QString::fromUtf8(" até ") + DataDaCompra(edtDataFinal);
}

// The six entries of cbxOrdem correspond by position to the columns listed in
// PrepararTelaDeVisualizacao; a change to one list needs the same change in the other.
TRelatorioComprasPorOperacao::TRelatorioComprasPorOperacao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeComprasDoPeriodo(dono, QStringLiteral("RelatorioComprasPorOperacao"), QString::fromUtf8("Compras por Operacação"),
                                   QStringLiteral("select * from (select d.OPERACAO as OPERACAO, o.DESCOPE as DESCOPE from DOCPAG d "
                                                  "left join OPERACAO o on o.OPERACAO = d.OPERACAO where 1=0) t"),
                                   std::move(solicitante))
{
    cbxOrdem = new QComboBox(pgnOpcoes);
    cbxOrdem->setObjectName(QStringLiteral("cbxOrdem"));
    cbxOrdem->addItems({QStringLiteral("Valor das Compras"), QStringLiteral("Descendente por valor das Compras "), QString::fromUtf8("Operação"),
                        QString::fromUtf8("Descentente por operação"), QString::fromUtf8("Descrição da operação"),
                        QString::fromUtf8("Descentente por descrição da operação")});
    auto *rotulo = new QLabel(QString::fromUtf8("Ordenar relatório por:"), pgnOpcoes);
    rotulo->setBuddy(cbxOrdem);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        grade->addWidget(rotulo, 8, 0);
        grade->addWidget(cbxOrdem, 9, 0);
    }
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRelatorioComprasPorOperacao::CriarTelaDeVisualizacao()
{
    return new TRelatorioComprasPorOperacaoVisualizacao(ui::mainWindow());
}

void TRelatorioComprasPorOperacao::PrepararTelaDeVisualizacao()
{
    static const QStringList ordens{QStringLiteral("Compras"), QStringLiteral("Compras desc"), QStringLiteral("OPERACAO"),
                                    QStringLiteral("OPERACAO desc"), QStringLiteral("DESCOPE"), QStringLiteral("DESCOPE desc")};
    // The query is closed before its text changes. With nothing selected the index is -1, which is
    // raised to 0 and orders by the purchase total.
    db::Dataset &q = ObterQueryPrincipal();
    q.close();
    q.setSqlLine(LinhaDaCompra(kComprasPorOperacao, QStringLiteral("/*Ordem*/")),
                 QStringLiteral("Order by ") + ordens.value(std::max(0, cbxOrdem->currentIndex())) + QStringLiteral(", OPERACAO"));
}

void TRelatorioComprasPorOperacao::AplicarFiltroNaQueryPrincipal()
{
    db::Dataset &q = ObterQueryPrincipal();
    q.close();
    // Starts from the marker itself, so ignoring or emptying the filter also removes a condition
    // written for an earlier preview.
    QString linha = QStringLiteral("/*Filtro*/");
    if (!cbxIgnorarFiltro->isChecked() && !memFiltro->toPlainText().trimmed().isEmpty())
        if (const QString c = MontarFiltroSQL(memFiltro->toPlainText(), CamposDoFiltroComExtras()); !c.isEmpty())
            linha = QStringLiteral("WHERE ") + c;
    // The condition lands outside the grouped subquery and so tests the totals per operation, not
    // the single documents.
    q.setSqlLine(LinhaDaCompra(kComprasPorOperacao, QStringLiteral("/*Filtro*/")), linha);
}

void TRelatorioComprasPorOperacao::PassarParametros()
{
    // The base class takes care of the main query; Prazo has its own DATAINI and DATAFIM and needs
    // the same period, with the end moved to midnight after the last day.
    TRelatorioDeComprasDoPeriodo::PassarParametros();
    if (auto *tela = qobject_cast<TRelatorioComprasPorOperacaoVisualizacao *>(ObterTelaDeVisualizacao())) {
        tela->Prazo.close();
        tela->Prazo.paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(edtDataInicial->date(), QTime(0, 0)));
        tela->Prazo.paramByName(QStringLiteral("DATAFIM")).setValue(QDateTime(edtDataFinal->date().addDays(1), QTime(0, 0)));
    }
}

TRelatorioComprasPorFornecedor::TRelatorioComprasPorFornecedor(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeComprasDoPeriodo(dono, QStringLiteral("RelatorioComprasPorFornecedor"), QStringLiteral("Compras por Fornecedor"),
                                   kCamposDasComprasPorFornecedor, std::move(solicitante))
{
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRelatorioComprasPorFornecedor::CriarTelaDeVisualizacao()
{
    return new TRelatorioComprasPorFornecedorVisualizacao(ui::mainWindow());
}

// Puts the operator's condition among the document conditions, before the sums. It is introduced
// by AND because the query already has its where, and the alias names are translated to table
// columns on the way.
void TRelatorioComprasPorFornecedor::AplicarFiltroNaQueryPrincipal()
{
    db::Dataset &q = ObterQueryPrincipal();
    q.close();
    QString linha = QStringLiteral("/*Filtro*/");
    if (!cbxIgnorarFiltro->isChecked() && !memFiltro->toPlainText().trimmed().isEmpty())
        if (const QString c = MontarFiltroSQL(memFiltro->toPlainText(), CamposDoFiltroComExtras()); !c.isEmpty())
            // the documents before they are summed, each field the column it stands for
            linha = QStringLiteral("AND ") + cm::CondicaoSobreAsColunas(c, {{QStringLiteral("Fornecedor"), QStringLiteral("d.[FORNECEDOR]")},
                                                                            {QStringLiteral("Sigla"), QStringLiteral("coalesce(f.SIGLAFOR, c.IDENT)")},
                                                                            {QStringLiteral("NOMECAD"), QStringLiteral("c.[NOMECAD]")},
                                                                            {QStringLiteral("CIDADE"), QStringLiteral("c.[CIDADE]")},
                                                                            {QStringLiteral("ESTADO"), QStringLiteral("c.[ESTADO]")},
                                                                            {QStringLiteral("SegmentoDeMercado"), QStringLiteral("f.[SegmentodeMercado]")},
                                                                            {QStringLiteral("Compras"), QStringLiteral("d.[VALORLCTO]")},
                                                                            {QStringLiteral("Compras Bruto"), QStringLiteral("d.[TOTITENS]")},
                                                                            {QStringLiteral("LOCAL"), QStringLiteral("d.[LOCAL]")},
                                                                            {QStringLiteral("CODDOC"), QStringLiteral("d.[CODDOC]")},
                                                                            {QStringLiteral("OPERACAO"), QStringLiteral("d.[OPERACAO]")},
                                                                            {QStringLiteral("CGCCPF"), QStringLiteral("c.[CGCCPF]")}});
    // The marker line is written back when there is no condition, which clears the one from an
    // earlier preview.
    q.setSqlLine(LinhaDaCompra(kComprasDoFornecedor, QStringLiteral("/*Filtro*/")), linha);
}

namespace {

// A code box with its lookup by name beside it, over a list of the window's own, under its
// caption at row `linha` of the options page.
void CaixaComPesquisa(QWidget *pagina, const char *nome, const char *nomeDaLista, const QString &rotulo, int linha, db::Dataset &lista,
                      const QString &chave, const QStringList &colunas, TEdicao *&edt, TDBEdicaoPesquisa *&cbx)
{
    // edt and cbx are references to the window's own pointers, so the caller's members are set
    // here, and the page becomes the parent of both controls.
    edt = new TEdicao(pagina);
    edt->setObjectName(QString::fromLatin1(nome));
    edt->setMaxLength(3);
    edt->setMaximumWidth(60);
    cbx = new TDBEdicaoPesquisa(pagina);
    cbx->setObjectName(QString::fromLatin1(nomeDaLista));
    cbx->LookupField = chave;
    cbx->Selected = colunas;
    cbx->CanBeBlank = true;
    // The two controls are linked in both directions, so that each one knows its partner.
    cbx->DefinirLinkEdit(edt);
    edt->DefinirLinkCombo(cbx);
    // Without a connection the list stays closed and the box has no lookup table, but the controls
    // are still created, so the rest of the window can use them.
    if (ModuloDados && ModuloDados->Empresa.isConnected()) {
        lista.setConnection(&ModuloDados->Empresa);
        lista.setLockType(db::LockType::ReadOnly);
        lista.open();
        cbx->DefinirLookupTable(&lista);
    }
    // Called by hand once names, links and table are set, since these controls are created in
    // code.
    edt->Loaded();
    cbx->Loaded();
    cbx->setCurrentIndex(-1);   // a name shows only for a code typed or restored
    auto *r = new QLabel(rotulo, pagina);
    r->setBuddy(edt);
    auto *caixas = new QHBoxLayout;
    caixas->addWidget(edt);
    caixas->addWidget(cbx, 1);
    // Takes two rows of the grid, the caption at linha and the boxes below it, so consecutive
    // calls must be at least two apart, such as 8 and 10.
    if (auto *grade = qobject_cast<QGridLayout *>(pagina->layout())) {
        grade->addWidget(r, linha, 0);
        grade->addLayout(caixas, linha + 1, 0);
    }
}

// The code's description in the list the lookup reads ("" when absent).
QString DescricaoNaPesquisa(const TDBEdicaoPesquisa *cbx, const QString &codigo, const QString &campo)
{
    // Works from the same dataset the box reads, so a box without a table or with a closed list
    // gives an empty description.
    db::Dataset *lista = cbx ? cbx->LookupTable() : nullptr;
    if (!lista || !lista->isActive() || codigo.isEmpty())
        return {};
    return lista->lookup(cbx->LookupField, codigo, campo).toString().trimmed();
}

} // namespace

// The field list comes from the item query cut at its first line starting with "where " and closed
// with 1=0. Cutting there also drops the period parameters, which have no values at this point.
TRelatorioComprasPorProduto::TRelatorioComprasPorProduto(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeComprasDoPeriodo(dono, QStringLiteral("RelatorioComprasPorProduto"), QStringLiteral("Compras por produto"),
                                   QStringLiteral("select * from (") + kItensPorProduto.section(QStringLiteral("\nwhere "), 0, 0) + QStringLiteral(" where 1=0) t"),
                                   std::move(solicitante))
{
    qryFilial.setSql(QStringLiteral("select DESCFIL, FILIAL from FILIAL order by FILIAL"));
    // The empty second line is a reserved place: ListarLocaisDaFilial writes the branch condition
    // at index 1.
    qryLocal.setSql(QStringList{QStringLiteral("select DESCLOC, LOCAL, FILIAL from LOCAL"), QString(), QStringLiteral("order by DESCLOC")});
    CaixaComPesquisa(pgnOpcoes, "edtFilial", "cbxFilial", QStringLiteral("Filial"), 8, qryFilial, QStringLiteral("FILIAL"),
                     {QStringLiteral("DESCFIL\t30\tFilial")}, edtFilial, cbxFilial);
    CaixaComPesquisa(pgnOpcoes, "edtLocal", "cbxLocal", QStringLiteral("Local:"), 10, qryLocal, QStringLiteral("LOCAL"),
                     {QStringLiteral("DESCLOC\t30\tLocal"), QStringLiteral("LOCAL\t6\tCódigo"), QStringLiteral("FILIAL\t6\tFilial")},
                     edtLocal, cbxLocal);
    // Both codes are registered before RestaurarMemorias so that it can fill them in.
    MemoriaLocal.addText(QStringLiteral("edtFilial.Text"), [this] { return edtFilial->text(); }, [this](const QString &t) { edtFilial->setText(t); });
    MemoriaLocal.addText(QStringLiteral("edtLocal.Text"), [this] { return edtLocal->text(); }, [this](const QString &t) { edtLocal->setText(t); });
    // a branch typed or chosen in its lookup drops the place of another branch
    connect(edtFilial, &QLineEdit::textEdited, this, [this] { edtFilialChange(); });
    // textEdited and activated fire for the operator's actions and not for setText or
    // setCurrentIndex, so restoring a stored branch does not wipe the place restored with it.
    connect(cbxFilial, QOverload<int>::of(&QComboBox::activated), this, [this] { edtFilialChange(); });
    Inicializar();
    RestaurarMemorias();
    // Runs after the stored codes are back, so the place list already follows the restored branch
    // and shows the restored place.
    ListarLocaisDaFilial();
}

// The datasets are members and are destroyed before QWidget deletes its child controls, so the
// boxes are detached here while both sides still exist.
TRelatorioComprasPorProduto::~TRelatorioComprasPorProduto()
{
    cbxFilial->DefinirLookupTable(nullptr);
    cbxLocal->DefinirLookupTable(nullptr);
}

// Clearing the code first makes ListarLocaisDaFilial find no place to select, so the new list
// opens without a choice.
void TRelatorioComprasPorProduto::edtFilialChange()
{
    // another branch's places are not this one's
    edtLocal->clear();
    ListarLocaisDaFilial();
}

// The place lookup lists the branch's places, or every place without a branch.
void TRelatorioComprasPorProduto::ListarLocaisDaFilial()
{
    // The connection is set in CaixaComPesquisa when the database is available; without it there
    // is nothing to list.
    if (!qryLocal.connection())
        return;
    const QString filial = edtFilial->text().trimmed();
    qryLocal.close();
    // The parameter exists in the text just for a given branch, which is why its value is set
    // under the same test.
    qryLocal.setSqlLine(1, filial.isEmpty() ? QString() : QStringLiteral("where FILIAL = :FILIAL"));
    if (!filial.isEmpty())
        qryLocal.paramByName(QStringLiteral("FILIAL")).setValue(filial);
    qryLocal.open();
    // The code is read before the list is loaded again and its entry is selected afterwards. A
    // place that the current list lacks gives no selection in the box.
    const QString local = edtLocal->text();
    cbxLocal->CarregarLista();
    cbxLocal->setCurrentIndex(local.isEmpty() ? -1 : cbxLocal->findData(local.trimmed()));
}

TVisualizacaoDeRelatorio *TRelatorioComprasPorProduto::CriarTelaDeVisualizacao()
{
    return new TRelatorioComprasPorProdutoVisualizacao(ui::mainWindow());
}

void TRelatorioComprasPorProduto::AplicarFiltroNaQueryPrincipal()
{
    // The base class applies the operator's filter first; the place condition is then added to the
    // text it left. A place takes precedence over a branch, and both use the one parameter LUGAR,
    // so PassarParametros has to choose the value in the same order.
    TRelatorioDeComprasDoPeriodo::AplicarFiltroNaQueryPrincipal();
    db::Dataset &q = ObterQueryPrincipal();
    q.close();
    QStringList sql = q.sql();
    const int linha = int(sql.indexOf(QStringLiteral("/*Lugar*/")));
    if (linha < 0)
        return;
    // the place chosen, else the branch's places, else all
    if (!edtLocal->text().trimmed().isEmpty())
        sql[linha] = QStringLiteral("and d.LOCAL = :LUGAR /*Lugar*/");
    else if (!edtFilial->text().trimmed().isEmpty())
        sql[linha] = QStringLiteral("and l.FILIAL = :LUGAR /*Lugar*/");
    q.setSql(sql);
}

void TRelatorioComprasPorProduto::PassarParametros()
{
    TRelatorioDeComprasDoPeriodo::PassarParametros();
    db::Dataset &q = ObterQueryPrincipal();
    // LUGAR is in the query when a place or a branch was given, so it is searched for instead of
    // assumed. The filter must have been applied before this, since that step puts the parameter
    // in the text.
    if (db::Param *p = q.params().find(QStringLiteral("LUGAR")))
        p->setValue(!edtLocal->text().trimmed().isEmpty() ? edtLocal->text().trimmed() : edtFilial->text().trimmed());
}

// Joins the base class's description with one line each for the branch and the place, such as
// "Filial: 1 - Centro" for code 1 described as Centro.
QString TRelatorioComprasPorProduto::ObterDescricaoDoFiltro()
{
    QStringList partes;
    const QString filial = edtFilial->text().trimmed(), local = edtLocal->text().trimmed();
    if (!filial.isEmpty())
        partes << QStringLiteral("Filial: ") + filial + QStringLiteral(" - ") + DescricaoNaPesquisa(cbxFilial, filial, QStringLiteral("DESCFIL"));
    if (!local.isEmpty())
        partes << QStringLiteral("Local: ") + local + QStringLiteral(" - ") + DescricaoNaPesquisa(cbxLocal, local, QStringLiteral("DESCLOC"));
    const QString proprio = TRelatorioDeComprasDoPeriodo::ObterDescricaoDoFiltro();
    // The base text for an absent filter is recognised by its opening words and dropped, leaving
    // the branch and place lines, or an empty text when neither was given.
    if (proprio.startsWith(QString::fromUtf8("Não há")))
        return partes.join(u'\n');
    return partes.isEmpty() ? proprio : proprio + u'\n' + partes.join(u'\n');
}

// "1=0) t" closes the where that kItensPorFornecedorEProduto leaves open, so the fields are those
// of the report without its period parameters.
TComprasPorFornecedorEProduto::TComprasPorFornecedorEProduto(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeComprasDoPeriodo(dono, QStringLiteral("ComprasPorFornecedorEProduto"), QStringLiteral("Compras por fornecedor e produto"),
                                   QStringLiteral("select * from (") + kItensPorFornecedorEProduto + QStringLiteral("1=0) t"), std::move(solicitante))
{
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TComprasPorFornecedorEProduto::CriarTelaDeVisualizacao()
{
    return new TComprasPorFornecedorEProdutoVisualizacao(ui::mainWindow());
}

namespace {

// The entries of the branch in the fiscal-book rows, payables and then receivables, with their
// registration; the filter on these rows, then one row a document and CFOP.
const QString kColunasDoDetalhado = QString::fromUtf8(
    "NUMCAD, NOMECAD, Estado, Data, [Número], [Série], CFOP, sum(Valor) as Valor, sum(ICM) as ICM, sum(IPI) as IPI, CODOBS, CODOBSIPI");
// Has to name each column that kColunasDoDetalhado lists without a sum; a column added there needs
// its place here.
const QString kGrupoDoDetalhado = QString::fromUtf8("group by NUMCAD, NOMECAD, Estado, Data, [Número], [Série], CFOP, CODOBS, CODOBSIPI");

// Builds one half of the book: origem is the table or function read, tabela the kind of document
// kept, valor the column shown as Valor, and extra any further columns, starting with their comma.
// The text ends inside the where, so a caller can append more conditions with "and".
QString EntradasDoLivro(const QString &origem, const QString &tabela, const QString &valor, const QString &extra)
{
    return QString::fromUtf8(
               "select f.NUMCAD as NUMCAD, c.NOMECAD as NOMECAD, c.ESTADO as Estado, f.DATMOV as Data, f.NUMDOC as [Número], "
               "f.SERDOC as [Série], f.CODFIS as CFOP, f.%3 as Valor, f.ICM as ICM, f.IPI as IPI, f.CODOBS as CODOBS, "
               "f.CODOBSIPI as CODOBSIPI%4\n"
               "from %1 f left join CADASTRO c on c.NUMCAD = f.NUMCAD\n"
               "where f.MOVIMENTO = 'Entrada' and f.Tabela = '%2' and f.FILIAL = :FILIAL and coalesce(f.SITPGTO, '') not in ('C', 'D')")
        .arg(origem, tabela, valor, extra);
}

// Payables and receivables are joined with union all, because a plain union would merge equal rows
// and lose their amounts from the sums. The operator's filter acts on the single rows, before the
// grouping.
QStringList DetalhadoPorFornecedor()
{
    const QString funcao = QStringLiteral("FDocfinRegFisNova(:DATAINI, :DATAFIM)");
    return QStringList{QStringLiteral("select ") + kColunasDoDetalhado + QStringLiteral(" from (")}
           + EntradasDoLivro(funcao, QStringLiteral("DOCPAG"), QStringLiteral("VALORCONTABILbloco"), {}).split(u'\n')
           + QStringList{QStringLiteral("union all")}
           + EntradasDoLivro(funcao, QStringLiteral("DOCREC"), QStringLiteral("VALORCONTABILbloco"), {}).split(u'\n')
           + QStringList{QStringLiteral(") t"), QStringLiteral("/*WHERE*/"), kGrupoDoDetalhado,
                         QString::fromUtf8("order by NUMCAD, Data, [Número], CFOP")};
}

// The former books' table by whole days, the document's value, and its categories to filter on.
QStringList DetalhadoPorFornecedorAntigo()
{
    // The table has no period of its own, unlike the function used in DetalhadoPorFornecedor, so
    // each half receives the dates as a condition.
    const QString periodo = QStringLiteral(" and f.DATMOV >= :DATAINI and f.DATMOV < :DATAFIM");
    const auto metade = [&](const QString &tabela) {
        QString sql = EntradasDoLivro(QStringLiteral("DocFinRegFis"), tabela, QStringLiteral("VALORLCTO"), QStringLiteral(", ev.CONTAEV as CONTAEV"));
        // The join to the categories is inserted by replacing the exact text that EntradasDoLivro
        // writes. If that text changes, the replacement finds nothing while the select still names
        // ev.CONTAEV. For DOCPAG the joined table is DOCPAGEV, for DOCREC it is DOCRECEV.
        sql.replace(QStringLiteral("left join CADASTRO c on c.NUMCAD = f.NUMCAD"),
                    QStringLiteral("left join CADASTRO c on c.NUMCAD = f.NUMCAD left join %1EV ev on ev.NUMDOC = f.Chave").arg(tabela));
        return (sql + periodo).split(u'\n');
    };
    // The category join repeats a document for each of its categories. CONTAEV is left out of this
    // select, so distinct brings three such rows back to one, while the filter can still test
    // CONTAEV in the subquery.
    return QStringList{QStringLiteral("select distinct NUMCAD, NOMECAD, Estado, Data, [Número], [Série], CFOP, Valor, ICM, IPI, CODOBS, CODOBSIPI from (")}
           + metade(QStringLiteral("DOCPAG")) + QStringList{QStringLiteral("union all")} + metade(QStringLiteral("DOCREC"))
           + QStringList{QStringLiteral(") t"), QStringLiteral("/*WHERE*/")};
}

// The rows before they are collapsed, the categories among them.
QString CamposDoDetalhadoAntigo()
{
    // Reuses the preview's statement with a different first line, so that CONTAEV appears among
    // the fields. The marker is removed and the text ends in a condition that returns no rows.
    QStringList sql = DetalhadoPorFornecedorAntigo();
    sql.first() = QStringLiteral("select * from (");
    sql.removeAll(QStringLiteral("/*WHERE*/"));
    return sql.join(u'\n') + QStringLiteral(" where 1=0");
}

// The function is called with NULL dates because just its columns matter here.
const QString kCamposDoDetalhado = QString::fromUtf8(
    "select NUMCAD, NOMECAD, Estado, Data, [Número], [Série], CFOP, Valor, ICM, IPI, CODOBS, CODOBSIPI from (")
    + EntradasDoLivro(QStringLiteral("FDocfinRegFisNova(NULL, NULL)"), QStringLiteral("DOCPAG"), QStringLiteral("VALORCONTABILbloco"), {})
    + QStringLiteral(") t where 1=0");

}

TRelatorioDetalhadoPorFornecedorVisualizacao::TRelatorioDetalhadoPorFornecedorVisualizacao(QWidget *dono)
    : TVisualizacaoDeUmaConsulta(dono, QStringLiteral("RelatorioDetalhadoPorFornecedorVisualizacao"), QStringLiteral("Detalhado por Fornecedor"),
                                 QStringLiteral("Entradas"), DetalhadoPorFornecedor(), QStringLiteral("RelatorioDetalhadoPorFornecedor"))
{
}

// Uses the same layout and dataset name as the preview above, so both queries must deliver the
// same column names.
TRelatorioDetalhadoPorFornecedorAntigoVisualizacao::TRelatorioDetalhadoPorFornecedorAntigoVisualizacao(QWidget *dono)
    : TVisualizacaoDeUmaConsulta(dono, QStringLiteral("RelatorioDetalhadoPorFornecedorAntigoVisualizacao"), QStringLiteral("Detalhado por Fornecedor"),
                                 QStringLiteral("Entradas"), DetalhadoPorFornecedorAntigo(), QStringLiteral("RelatorioDetalhadoPorFornecedor"))
{
}

// Hands its own name and fields to the constructor below, which the table-based variant calls with
// different ones.
TRelatorioDetalhadoPorFornecedor::TRelatorioDetalhadoPorFornecedor(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDetalhadoPorFornecedor(dono, QStringLiteral("RelatorioDetalhadoPorFornecedor"), kCamposDoDetalhado, std::move(solicitante))
{
}

// Detaches the box from qryFilial, a member that is gone by the time QWidget deletes the box.
TRelatorioDetalhadoPorFornecedor::~TRelatorioDetalhadoPorFornecedor() { cbxFlial->DefinirLookupTable(nullptr); }

// Does the work for both variants of the report: renames the date captions, adds the branch box
// and adjusts the filter's fields once Inicializar has created them.
TRelatorioDetalhadoPorFornecedor::TRelatorioDetalhadoPorFornecedor(QWidget *dono, const QString &nome, const QString &campos,
                                                                   std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDePedidosDoPeriodo(dono, nome, QStringLiteral("Detalhado por Fornecedor"), campos, std::move(solicitante))
{
    // The captions have no member of their own, so they are recognised by the date box each one is
    // the buddy of.
    for (QLabel *r : pgnOpcoes->findChildren<QLabel *>()) {
        if (r->buddy() == edtDataInicial)
            r->setText(QStringLiteral("Data inicial :"));
        else if (r->buddy() == edtDataFinal)
            r->setText(QStringLiteral("Data final :"));
    }
    qryFilial.setSql(QStringLiteral("select DESCFIL, FILIAL from FILIAL order by FILIAL"));
    CaixaComPesquisa(pgnOpcoes, "edtFilial", "cbxFlial", QStringLiteral("Filial"), 8, qryFilial, QStringLiteral("FILIAL"),
                     {QStringLiteral("DESCFIL\t30\tFilial")}, edtFilial, cbxFlial);
    MemoriaLocal.addText(QStringLiteral("edtFilial.Text"), [this] { return edtFilial->text(); }, [this](const QString &t) { edtFilial->setText(t); });
    Inicializar();
    // the filter names the rows' own columns, not the book's columns they come from
    size_t j = 0;
    // Pairs the visible fields with the filter's entries in order; hidden fields advance i but not
    // j. It relies on Inicializar having listed the visible fields in this same sequence, and so
    // must come after it.
    for (int i = 0; i < Campos.fieldCount() && j < CamposDoFiltro.size(); ++i)
        if (Campos.field(i).visible())
            CamposDoFiltro[j++].NomeCompleto = CitarIdentificadorSQL(Campos.field(i).fieldName());
    RestaurarMemorias();
    // the layout's page header stands for the generated title
    for (QCheckBox *c : {cbxEmpresa, cbxIdentificacao, cbxOpcoes, cbxPagina, cbxData, cbxHora})
        c->setChecked(true);
    // Done after RestaurarMemorias, so that these settings prevail over whatever was restored.
    edtTitulo->clear();
}

TVisualizacaoDeRelatorio *TRelatorioDetalhadoPorFornecedor::CriarTelaDeVisualizacao()
{
    return new TRelatorioDetalhadoPorFornecedorVisualizacao(ui::mainWindow());
}

// Gives the layout the two days as chosen, apart from the query's parameters, whose end date can
// be a day later.
void TRelatorioDetalhadoPorFornecedor::PrepararTelaDeVisualizacao()
{
    if (TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao()) {
        tela->Relatorio.variables().setValue(QStringLiteral("DATAINI"), edtDataInicial->date());
        tela->Relatorio.variables().setValue(QStringLiteral("DATAFIM"), edtDataFinal->date());
    }
}

void TRelatorioDetalhadoPorFornecedor::PassarParametros()
{
    // The base class fills the period first and the end is then corrected for the function: for
    // March it receives 31 March, while the table-based variant keeps 1 April.
    TRelatorioDePedidosDoPeriodo::PassarParametros();
    db::Dataset &q = ObterQueryPrincipal();
    // the function takes the period's two days and counts the last whole; the table is read
    // before the day after the last
    if (!qobject_cast<TRelatorioDetalhadoPorFornecedorAntigo *>(this))
        q.paramByName(QStringLiteral("DATAFIM")).setValue(QDateTime(edtDataFinal->date(), QTime(0, 0)));
    // Both halves of the union use the name FILIAL, so the branch is set once. An empty box passes
    // an empty text, not every branch.
    q.paramByName(QStringLiteral("FILIAL")).setValue(edtFilial->text());
}

// Differs from its base in the fields offered, the preview created and the end date left as the
// base period sets it.
TRelatorioDetalhadoPorFornecedorAntigo::TRelatorioDetalhadoPorFornecedorAntigo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDetalhadoPorFornecedor(dono, QStringLiteral("RelatorioDetalhadoPorFornecedorAntigo"),
                                       CamposDoDetalhadoAntigo(),
                                       std::move(solicitante))
{
}

// This override is what selects the table-based query; the options and the layout are the same as
// in the base report.
TVisualizacaoDeRelatorio *TRelatorioDetalhadoPorFornecedorAntigo::CriarTelaDeVisualizacao()
{
    return new TRelatorioDetalhadoPorFornecedorAntigoVisualizacao(ui::mainWindow());
}

// The opening functions here share one pattern: the options window is created under the main
// window, takes over the solicitante by move, and is shown by MostrarForm. The caller's pointer is
// empty afterwards.
void AbrirRelatorioComprasPorOperacao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioComprasPorOperacao(ui::mainWindow(), std::move(solicitante)));
}

void AbrirRelatorioComprasPorFornecedor(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioComprasPorFornecedor(ui::mainWindow(), std::move(solicitante)));
}

void AbrirRelatorioComprasPorProduto(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioComprasPorProduto(ui::mainWindow(), std::move(solicitante)));
}

void AbrirComprasPorFornecedorEProduto(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TComprasPorFornecedorEProduto(ui::mainWindow(), std::move(solicitante)));
}

void AbrirRelatorioDetalhadoPorFornecedor(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioDetalhadoPorFornecedor(ui::mainWindow(), std::move(solicitante)));
}

void AbrirRelatorioDetalhadoPorFornecedorAntigo(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioDetalhadoPorFornecedorAntigo(ui::mainWindow(), std::move(solicitante)));
}
