/*
 * Ties the summarised stock value report together: options window, statement, computed rows and a
 * three-page layout. The window turns its controls into an options value, builds the statement
 * with the user's filter and sets its DATA parameter. The print form keeps a copy of those
 * options, computes the rows once from what the statement returned, and gives them to the layout
 * as three named datasets. The layout finds its rows by those names alone, so both sides take them
 * from one array. By place and by branch run through the same classes, told apart by the variant
 * passed at construction.
 */
#include "PD/valor/RelValorResumido.h"
#include "PD/LinhasDoRelatorio.h"

#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/db/Session.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

namespace pd {

namespace {

// The condition 1 = 0 is never true, so this statement returns no rows and serves only to expose
// its four columns. They are the same four that the constructor names with the prefix t. when it
// calls Concluir; a column added to one list belongs in the other too.
const char *const kCamposDoResumido =
    "select l.LOCAL as LOCAL, r.TIPREF as TIPREF, r.FORNECEDOR as FORNECEDOR, l.FILIAL as FILIAL from REF r cross join LOCAL l where 1 = 0";

// One title for the options window and for the print form, so both show the same words for a
// variant.
QString tituloDoResumido(TVarianteDoResumido v)
{
    return v == TVarianteDoResumido::PorFilial ? QStringLiteral("Valor de estoque resumido por filial")
                                               : QStringLiteral("Valor de estoque resumido por local");
}


}

namespace {

// Width shared by the page bands and the Ligar call. The columns fill it exactly: stock runs from
// 400 to 540, value from 560 to 700, which leaves a gap of 20 between the two right-aligned
// figures.
constexpr double kLarguraDoResumido = 700;
// Dataset names in page order. The layout writes them into its field expressions and
// PrepararPaginas registers the rows under them, by the same index; reordering this array without
// reordering the result of PaginasDoResumido would print one page's rows under another page's
// headings.
const char *const kPaginasDoResumido[] = {"PorCadastro", "PorGrupo", "Geral"};

// Adds one text box to a band. Bold also means a larger size, 9 points against 8, so titles and
// totals stand out through the single flag; the alignment is touched only for figures, and other
// boxes keep the default.
report::Memo &textoDoResumido(report::Band &banda, const QString &nome, const QRectF &caixa, const QString &texto, bool negrito = false,
                              bool direita = false)
{
    report::Memo &m = banda.addMemo(nome, caixa, texto);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(negrito ? 9 : 8);
    f.setBold(negrito);
    m.setFont(f);
    if (direita)
        m.setAlignment(Qt::AlignRight | Qt::AlignTop);
    return m;
}

// The three pages, in order, each starting a sheet: by manufacturer and by group a head per
// place (branch) with the column titles and, by place, a footer with its sums; in general one
// line per place. Every figure is a field of the rows computed before printing.
void MontarPaginasDoResumido(report::Report &relatorio, TVarianteDoResumido variante)
{
    const bool filial = variante == TVarianteDoResumido::PorFilial;
    const QString lugar = filial ? QStringLiteral("Filial") : QStringLiteral("Local");
    relatorio.clearPages();
    constexpr double w = kLarguraDoResumido, xEstoque = 400, xValor = 560, wNumero = 140;
    const struct {
        const char *pagina, *cabecalho, *coluna;
    } agrupadas[] = {{"Cadastro", "Valor de Estoque por Cadastro", "Fornecedor"}, {"Grupo", "Valor de Estoque por Grupo de Produtos", "Grupo"}};
    // The index picks the headings from agrupadas and the dataset from kPaginasDoResumido, so the
    // two arrays must agree on positions 0 and 1. Position 2, the general page, has no group and
    // is built after the loop.
    for (int i = 0; i < 2; ++i) {
        const QString nome = QString::fromLatin1(agrupadas[i].pagina), dados = QString::fromLatin1(kPaginasDoResumido[i]);
        // Builds a field expression for the page's own dataset: for the first page, campo("Item")
        // gives [PorCadastro."Item"]. The field names have to exist among those returned by
        // CamposDaPaginaDoResumido.
        const auto campo = [&](const char *c) { return QStringLiteral("[%1.\"%2\"]").arg(dados, QLatin1String(c)); };
        report::Page &p = relatorio.addPage(QStringLiteral("pgn") + nome);
        p.setPaper(9, 0, 0, report::Orientation::Portrait);
        report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho") + nome, QRectF(0, 0, w, 30));
        textoDoResumido(cab, QStringLiteral("cab") + nome, QRectF(0, 0, w, 14), QString::fromUtf8(agrupadas[i].cabecalho), true);
        report::Band &grupo = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndLugar") + nome, QRectF(0, 40, w, 30));
        // The group depends on the same field the header prints, so a heading always names the
        // place (branch) of the lines below it.
        grupo.setCondition(campo("Lugar"));
        textoDoResumido(grupo, QStringLiteral("grpLugar") + nome, QRectF(0, 0, w, 12), campo("Lugar"), true);
        textoDoResumido(grupo, QStringLiteral("tit") + nome, QRectF(0, 15, xEstoque, 12), QString::fromUtf8(agrupadas[i].coluna), true);
        textoDoResumido(grupo, QStringLiteral("titEstoque") + nome, QRectF(xEstoque, 15, wNumero, 12), QStringLiteral("Estoque"), true, true);
        textoDoResumido(grupo, QStringLiteral("titValor") + nome, QRectF(xValor, 15, wNumero, 12), QStringLiteral("Valor"), true, true);
        report::Band &linhas = p.addBand(report::BandType::MasterData, QStringLiteral("bnd") + nome, QRectF(0, 76, w, 15));
        linhas.setDataset(dados);
        textoDoResumido(linhas, QStringLiteral("det") + nome, QRectF(0, 0, xEstoque, 12), campo("Item"));
        textoDoResumido(linhas, QStringLiteral("detEstoque") + nome, QRectF(xEstoque, 0, wNumero, 12), campo("Estoque"), false, true);
        textoDoResumido(linhas, QStringLiteral("detValor") + nome, QRectF(xValor, 0, wNumero, 12), campo("Valor"), false, true);
        // The footer reads TotalEstoque and TotalValor from the rows instead of summing the
        // printed lines, so the row itself must already carry the totals of its place.
        if (!filial) {
            report::Band &rodape = p.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotal") + nome, QRectF(0, 96, w, 15));
            textoDoResumido(rodape, QStringLiteral("totTitulo") + nome, QRectF(0, 0, xEstoque, 12), QStringLiteral("Total"), true);
            textoDoResumido(rodape, QStringLiteral("totEstoque") + nome, QRectF(xEstoque, 0, wNumero, 12), campo("TotalEstoque"), true, true);
            textoDoResumido(rodape, QStringLiteral("totValor") + nome, QRectF(xValor, 0, wNumero, 12), campo("TotalValor"), true, true);
        }
    }
    const QString dados = QString::fromLatin1(kPaginasDoResumido[2]);
    const auto campo = [&](const char *c) { return QStringLiteral("[%1.\"%2\"]").arg(dados, QLatin1String(c)); };
    report::Page &p = relatorio.addPage(QStringLiteral("pgnGeral"));
    p.setPaper(9, 0, 0, report::Orientation::Portrait);
    // This page has no page header band, so the titles sit in the header of the data band and are
    // repeated on every page; otherwise a long list would lose its column titles after the first
    // sheet.
    report::Band &cab = p.addBand(report::BandType::MasterHeader, QStringLiteral("bndCabecalhoGeral"), QRectF(0, 40, w, 30));
    cab.setRepeatOnEveryPage(true);
    textoDoResumido(cab, QStringLiteral("cabGeral"), QRectF(0, 0, w, 14), QStringLiteral("Valor de Estoque Geral por ") + lugar, true);
    textoDoResumido(cab, QStringLiteral("titGeral"), QRectF(0, 15, xEstoque, 12), lugar, true);
    textoDoResumido(cab, QStringLiteral("titEstoqueGeral"), QRectF(xEstoque, 15, wNumero, 12), QStringLiteral("Estoque"), true, true);
    textoDoResumido(cab, QStringLiteral("titValorGeral"), QRectF(xValor, 15, wNumero, 12), QStringLiteral("Valor"), true, true);
    report::Band &linhas = p.addBand(report::BandType::MasterData, QStringLiteral("bndGeral"), QRectF(0, 76, w, 15));
    linhas.setDataset(dados);
    textoDoResumido(linhas, QStringLiteral("detGeral"), QRectF(0, 0, xEstoque, 12), campo("Item"));
    textoDoResumido(linhas, QStringLiteral("detEstoqueGeral"), QRectF(xEstoque, 0, wNumero, 12), campo("Estoque"), false, true);
    textoDoResumido(linhas, QStringLiteral("detValorGeral"), QRectF(xValor, 0, wNumero, 12), campo("Valor"), false, true);
}

}

// Keeps its own copy of the options, so a later change in the options window does not reach a form
// already made. The statement is first linked with an empty condition; the user's filter replaces
// it later, through AplicarFiltroNaQueryPrincipal. The pages are built after Ligar because
// MontarPaginasDoResumido begins by clearing whatever pages the report has.
TValorResumidoVisualizacao::TValorResumidoVisualizacao(QWidget *dono, TVarianteDoResumido variante, const TOpcoesDoResumido &opcoes)
    : TVisualizacaoDoEstoque(dono,
                             variante == TVarianteDoResumido::PorFilial ? QStringLiteral("ValorDeEstoqueResumidoPorFilialVisualizacao")
                                                                        : QStringLiteral("ValorDoEstoqueResumidoPorLocalVisualizacao"),
                             tituloDoResumido(variante)),
      variante_(variante), opcoes_(opcoes)
{
    Ligar(Estoque, ConsultaDoResumido(variante, opcoes.EstoqueAtual, {}, opcoes.Totalizar), QStringLiteral("Resumido"), report::Orientation::Portrait,
          QStringLiteral("Arial"), 16, kLarguraDoResumido);
    Estoque.setCommandTimeout(0);
    MontarPaginasDoResumido(Relatorio, variante);
}

// Computes on the first call and returns the stored rows afterwards, so the text and the printed
// pages show the same figures. The first call must come after Estoque has been filled with its
// final statement and parameters, since later changes to the dataset are not picked up. A separate
// flag marks the work as done, so an empty result is not computed again. The reference points into
// this form and lives as long as it does.
const std::vector<TLinhaDoResumido> &TValorResumidoVisualizacao::Resumido()
{
    if (!calculado_) {
        resumido_ = CalcularResumido(variante_, opcoes_, LinhasLidas(Estoque));
        calculado_ = true;
    }
    return resumido_;
}

QStringList TValorResumidoVisualizacao::TextoDasLinhas() { return TextoDoResumido(Resumido()); }

bool TValorResumidoVisualizacao::PrepararPaginas(report::PageSink &destino)
{
    // The first dataset's name stands for all three: they are added together, so finding it means
    // an earlier preparation already registered them, and a second run adds no duplicates.
    if (!Relatorio.findDataset(QString::fromLatin1(kPaginasDoResumido[0]))) {
        const std::vector<TPaginaDoResumido> paginas = PaginasDoResumido(Resumido());
        // Always registers three datasets, with no rows for a page that PaginasDoResumido did not
        // return, because each layout page refers to its dataset by name. With only two pages
        // returned, Geral is added empty.
        for (size_t i = 0; i < 3; ++i)
            Relatorio.addDataset(std::make_unique<TTabelaDoRelatorio>(QString::fromLatin1(kPaginasDoResumido[i]), CamposDaPaginaDoResumido(),
                                                                      i < paginas.size() ? paginas[i].Linhas : std::vector<QVariantList>{}));
    }
    // The base prepares the pages from the datasets, so they have to be registered before this
    // call.
    return TVisualizacaoDeRelatorio::PrepararPaginas(destino);
}

// Creates the controls, asks for their values to be remembered, and only then calls Concluir. The
// valuation list exists only by place; by branch cbxTotalizar stays null, and the other methods
// test for that.
TValorResumido::TValorResumido(QWidget *dono, TVarianteDoResumido variante, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDoEstoque(dono,
                          variante == TVarianteDoResumido::PorLocal ? QStringLiteral("ValorDoEstoqueResumidoPorLocal")
                                                                    : QStringLiteral("ValorDeEstoqueResumidoPorFilial"),
                          tituloDoResumido(variante), kCamposDoResumido, std::move(solicitante)),
      variante_(variante)
{
    const bool local = variante == TVarianteDoResumido::PorLocal;
    auto *caixa = new QGroupBox(pgnOpcoes);
    caixa->setObjectName(QStringLiteral("grpOpcoesDoResumido"));
    auto *l = new QGridLayout(caixa);
    NaPagina(caixa);
    cbxEstoqueAtual = new QCheckBox(QStringLiteral("Considerar Estoque &atual"), caixa);
    cbxEstoqueAtual->setObjectName(QStringLiteral("cbxEstoqueAtual"));
    edtData = modelos::CampoDeData(caixa, QStringLiteral("edtData"), 1950);
    edtData->setDate(Hoje());
    auto *rData = new QLabel(QStringLiteral("Data:"), caixa);
    rData->setBuddy(edtData);
    l->addWidget(cbxEstoqueAtual, 0, 0, 1, 2);
    l->addWidget(rData, 1, 0);
    l->addWidget(edtData, 1, 1);
    LembrarMarca(cbxEstoqueAtual);
    modelos::GuardarDatas(MemoriaLocal, {edtData});
    if (local) {
        cbxTotalizar = new QComboBox(caixa);
        cbxTotalizar->setObjectName(QStringLiteral("cbxTotalizar"));
        cbxTotalizar->addItems(TotalizacoesDoResumido());
        auto *r = new QLabel(QStringLiteral("Totalizar valores por"), caixa);
        r->setBuddy(cbxTotalizar);
        l->addWidget(r, 2, 0);
        l->addWidget(cbxTotalizar, 2, 1);
        LembrarIndice(cbxTotalizar);
    }
    ckbUnidadeauxiliar = new QCheckBox(QStringLiteral("&Usar unidade auxiliar"), caixa);
    ckbUnidadeauxiliar->setObjectName(QStringLiteral("ckbUnidadeauxiliar"));
    l->addWidget(ckbUnidadeauxiliar, 3, 0, 1, 2);
    // The date has no use while the current stock is taken, so the box switches the field off and
    // on.
    connect(cbxEstoqueAtual, &QCheckBox::toggled, this, [this](bool v) { edtData->setEnabled(!v); });
    Concluir({QStringLiteral("t.LOCAL"), QStringLiteral("t.TIPREF"), QStringLiteral("t.FORNECEDOR"), QStringLiteral("t.FILIAL")});
    // The toggled signal comes only when the state changes, so a box that never changed would
    // leave the field unadjusted. Setting it once here, after Concluir, matches the field to
    // whatever state the box has by then.
    edtData->setEnabled(!cbxEstoqueAtual->isChecked());
}

// Reads the controls afresh at each call. With the current stock ticked the date is the server's,
// provided ModuloDados exists; in the other cases it is the field's. By branch, without a
// valuation list, Totalizar is 0.
TOpcoesDoResumido TValorResumido::Opcoes() const
{
    TOpcoesDoResumido o;
    o.EstoqueAtual = cbxEstoqueAtual->isChecked();
    o.Data = o.EstoqueAtual && ModuloDados ? ModuloDados->ObterDataServidor() : edtData->date();
    o.Totalizar = cbxTotalizar ? cbxTotalizar->currentIndex() : 0;
    o.UnidadeAuxiliar = ckbUnidadeauxiliar->isChecked();
    return o;
}

TVisualizacaoDeRelatorio *TValorResumido::CriarTelaDeVisualizacao()
{
    return new TValorResumidoVisualizacao(ui::mainWindow(), variante_, Opcoes());
}

// The filter goes in two ways: its text becomes part of the statement, and the whole condition
// accompanies it to TrocarConsultaPrincipal. The current stock box and the valuation also shape
// the statement, so it is rebuilt from the controls here and not reused from the constructor.
void TValorResumido::AplicarFiltroNaQueryPrincipal()
{
    const TCondicaoParametrizada condicao = CondicaoDoFiltro();
    TrocarConsultaPrincipal(ConsultaDoResumido(variante_, cbxEstoqueAtual->isChecked(), condicao.texto, Opcoes().Totalizar), condicao);
}

void TValorResumido::PassarParametros()
{
    // The cast gives null when there is no print form or it is of another class, and then there is
    // nothing to fill.
    auto *tela = qobject_cast<TValorResumidoVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    // the stock and cost before the next day: at the end of the chosen day, on every page
    if (db::Param *p = tela->Estoque.params().find(QStringLiteral("DATA")))
        p->setValue(QDateTime(Opcoes().Data.addDays(1), QTime(0, 0)));
}

// Describes the options for the report, one per line. With the current stock ticked the word Atual
// stands in place of the date. By place the auxiliary unit is a note after the valuation; by
// branch, which has no valuation to name, it gets a line of its own, and only when ticked.
QString TValorResumido::DescricaoDasOpcoes()
{
    const TOpcoesDoResumido o = Opcoes();
    QString texto = QStringLiteral("Data: ") + (o.EstoqueAtual ? QStringLiteral("Atual") : o.Data.toString(QStringLiteral("dd/MM/yyyy")));
    if (cbxTotalizar)
        texto += o.UnidadeAuxiliar ? QStringLiteral("\r\nTotalizar valores  por: ") + cbxTotalizar->currentText() + QStringLiteral("(Unidade auxiliar)")
                                   : QStringLiteral("\r\nTotalizar valores por: ") + cbxTotalizar->currentText();
    else if (o.UnidadeAuxiliar)
        texto += QStringLiteral("\r\nQuantidade totalizada utilizando unidade auxiliar");
    return texto;
}

void AbrirValorDoEstoqueResumidoPorLocal(std::unique_ptr<TSolicitante> solicitante)
{
    // The solicitante is moved into the form, which owns it from here on.
    MostrarForm(new TValorResumido(ui::mainWindow(), TVarianteDoResumido::PorLocal, std::move(solicitante)));
}

void AbrirValorDeEstoqueResumidoPorFilial(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TValorResumido(ui::mainWindow(), TVarianteDoResumido::PorFilial, std::move(solicitante)));
}

// Registering opens nothing. Each action asks the menu request for its solicitante at the moment
// it runs, so each window opened gets its own.
void RegistrarValorResumido()
{
    RegistrarAcoesDoModulo(QStringLiteral("PD"),
                           {{itm::imnValorDeEstoqueResumidoPorLocal, [](const TPedidoDoMenu &p) { AbrirValorDoEstoqueResumidoPorLocal(p.Solicitante()); }},
                            {itm::imnValorDeEstoqueResumidoPorFilial, [](const TPedidoDoMenu &p) { AbrirValorDeEstoqueResumidoPorFilial(p.Solicitante()); }}});
}

}
