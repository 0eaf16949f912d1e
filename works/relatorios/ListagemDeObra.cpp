/*
 * Builds three reports on works from one form class: the plain listing, the unit cost of each
 * service, and the analytic one, which joins the unit-cost layout with the price and the works'
 * totals. The constructor opens the main statement without rows to offer its columns to the
 * filter, then restores the saved choices. The preview screen owns the datasets and gets its pages
 * in code; the item datasets follow the current row of `Servicos`. Parameters and the page-break
 * choice are applied to that screen afterwards.
 */
#include "works/relatorios/ListagemDeObra.h"

#include "platform/ui/MdiHost.h"
#include "works/editor/EdicaoObra.h"
#include "works/relatorios/ModelosDaObra_p.h"
#include "works/relatorios/RelatoriosMensaisDeObras.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPlainTextEdit>

#include "platform/db/DataSource.h"

using namespace obra_modelos;

namespace {

// The input kinds of the item datasets, each its own dataset over the row of `Servicos`.
struct TItensDoServico {
    // `nome` names the dataset and its band and begins the names of its memos. `tipo` is both the
    // value the query compares with `TipoInsumo` and the label printed on each line.
    const char *nome, *tipo;
    // `producao` only adds the input's production column to the query. Whether a cost is divided
    // by the row's production depends on `equipamento` and `tipo` instead, so "Diversos" has the
    // column but no division.
    bool equipamento, producao;
};
// The order must match that of `Itens` in the preview screen, since the two arrays are paired by
// index.
constexpr TItensDoServico kItensDoServico[] = {{"Materiais", "Material", false, false},
                                               {"MaoDeObra", "Mão de obra", false, true},
                                               {"Equipamentos", "Equipamento", true, false},
                                               {"Diversos", "Diversos", false, true}};

QString SqlDosItensDoServico(const TItensDoServico &k)
{
    // the item's share of its row's unit cost too, for the layout
    return QString::fromUtf8("select i.Material, r.IDENT as Ident, i.Qtde, i.Valor, %1r.Unidade, r.CODREF as %2%3, "
                             "%4 as Custo "
                             "from [ItensServiçoObra] i join REF r on r.NUMREF = i.Material join [ServiçosObra] s on s.Identificador = i.[Id_ServiçosObra] "
                             "where i.[Id_ServiçosObra] = :Identificador and r.TipoInsumo = '%5' order by i.Identificador")
        .arg(k.equipamento ? QStringLiteral("i.FatorProdutivo, i.CustoImprodutivo as CustoOpImprodutivo, ") : QString(),
             k.equipamento ? QStringLiteral("codref") : QStringLiteral("Codref"),
             k.producao ? QString::fromUtf8(", r.[Produção]") : QString(),
             k.equipamento ? QStringLiteral("(coalesce(i.Valor, 0) * coalesce(i.Qtde, 0) * coalesce(i.FatorProdutivo, 1) + coalesce(i.CustoImprodutivo, 0) "
                                            "* coalesce(i.Qtde, 0) * (1 - coalesce(i.FatorProdutivo, 1))) / coalesce(nullif(s.[Produção], 0), 1)")
             : QString::fromUtf8(k.tipo) == QString::fromUtf8("Mão de obra")
                 ? QString::fromUtf8("coalesce(i.Valor, 0) * coalesce(i.Qtde, 0) / coalesce(nullif(s.[Produção], 0), 1)")
                 : QStringLiteral("coalesce(i.Valor, 0) * coalesce(i.Qtde, 0)"),
             QString::fromUtf8(k.tipo));
}

// Holds the datasets of all three reports. Those a report doesn't need are never given a statement
// or registered.
class TVisualizacaoDaListagemDeObra : public TVisualizacaoDeRelatorio {
public:
    explicit TVisualizacaoDaListagemDeObra(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
    {
        setObjectName(QStringLiteral("ListagemDeObraVisualizacao"));
    }
    // A read-only statement of the form, published under its name; `mestre` links it to the row.
    void Consulta(db::Dataset &d, const QString &sql, db::DataSource *mestre = nullptr)
    {
        // Without the data module the dataset is still registered, only with no connection.
        if (ModuloDados)
            d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        if (mestre)
            d.setMasterSource(mestre);
        // The layout's expressions refer to the dataset by this name, as in
        // `[Materiais."Codref"]`, so renaming a dataset means changing the layout too.
        Relatorio.addDataset(d.name(), d);
        // Only the address is kept, so `d` has to live as long as the screen and can't be a local.
        Consultas << &d;
    }
    db::Dataset Servicos{QStringLiteral("Servicos")};
    // Declared after `Servicos`, whose address it takes, and before `Itens`, which use it as
    // master: members are destroyed in reverse order, so the dependants go first.
    db::DataSource dtsServicos{&Servicos};
    // Filled for the plain and analytic reports, not for the unit-cost one.
    db::Dataset Parametros{QStringLiteral("Parametros")}, ValoresDaObra{QStringLiteral("ValoresDaObra")};
    // the rows' band, which begins a page when asked to
    report::Band *Quebra = nullptr;
    // Same names and order as `kItensDoServico`.
    db::Dataset Itens[4]{db::Dataset(QStringLiteral("Materiais")), db::Dataset(QStringLiteral("MaoDeObra")), db::Dataset(QStringLiteral("Equipamentos")),
                         db::Dataset(QStringLiteral("Diversos"))};
};

} // namespace

QString SqlDaListagemDeObra(bool obra)
{
    return QString::fromUtf8("select * from (select o.*, f.Logotipo as [Logotipo Filial], c.NOMECAD as nomecad, dbo.ObterBDI(o.[Número]) as BDIObra, "
                             "s.[Serviço], s.[Código], s.Qtde, s.Titulo, s.UnidSol, s.[Produção], v.Unidade as [Unidade do Serviço], "
                             "v.[Descrição] as [Descrição do Serviço], dbo.ObterPrecoUnitarioServico(s.Identificador) as ValorServico, "
                             "(select round(sum(dbo.ObterCustoUnitarioServico(x.Identificador) * coalesce(x.Qtde, 0)), 2) from [ServiçosObra] x "
                             "where x.Obra = o.[Número] and x.[Id_ItensServiçoObra] is null) as CustoDireto "
                             "from Obra o join [ServiçosObra] s on s.Obra = o.[Número] join [Serviço] v on v.[Número] = s.[Serviço] "
                             "left join FILIAL f on f.FILIAL = o.Filial left join CADASTRO c on c.NUMCAD = o.Cliente "
                             "where s.[Id_ItensServiçoObra] is null%1) m /*where*/ order by [Número], [Código]")
        .arg(obra ? QStringLiteral(" and o.Tipo = :Tipo") : QString());
}

// Unlike the plain listing, this one keeps the auxiliary rows, having no test on
// [Id_ItensServiçoObra]. The `1 = 1` gives the optional type condition something to follow. A
// row's own BDI comes before the works' one. Ordering last by `Identificador` gives rows of equal
// code a fixed order.
QString SqlDoCustoUnitarioDoServico(bool obra)
{
    return QString::fromUtf8(
               "select * from (select o.[Número], o.Nome, coalesce(s.BDI, dbo.ObterBDI(o.[Número])) as BDI, s.[Serviço], "
               "v.[Descrição] as [Descrição do Serviço], s.[Código], s.Titulo, s.UnidSol, v.Unidade as [Unidade do Serviço], s.Identificador, "
               "s.Qtde, o.Mascara, s.[Produção], o.Logotipo, f.Logotipo as [Logotipo Filial], c.NOMECAD as nomecad, "
               "coalesce(s.BDI, dbo.ObterBDI(o.[Número])) as BDIObra, dbo.ObterPrecoUnitarioServico(s.Identificador) as ValorServico, "
               "dbo.ObterCustoUnitarioServico(s.Identificador) as CustoServico "
               "from Obra o join [ServiçosObra] s on s.Obra = o.[Número] join [Serviço] v on v.[Número] = s.[Serviço] "
               "left join FILIAL f on f.FILIAL = o.Filial left join CADASTRO c on c.NUMCAD = o.Cliente "
               "where 1 = 1%1) m /*where*/ order by [Número], [Código], Identificador")
        .arg(obra ? QStringLiteral(" and o.Tipo = :Tipo") : QString());
}

// The analytic report turns `custoUnitario_` on as well, so the member means "uses the unit-cost
// statement and layout", while the parameter of similar name keeps what the caller passed. The two
// differ below.
TListagemDeObra::TListagemDeObra(bool obra, QWidget *dono, std::unique_ptr<TSolicitante> solicitante, bool custoUnitario, bool analitico)
    : TRelatorioFrp(dono, false, std::move(solicitante)), obra_(obra), custoUnitario_(custoUnitario || analitico), analitico_(analitico)
{
    setObjectName(analitico       ? QStringLiteral("ListagemDeObraAnalitico")
                  : custoUnitario ? QStringLiteral("RelatorioCustoUnitarioDoServico")
                                  : QStringLiteral("ListagemDeObra"));
    setWindowTitle(analitico       ? QString::fromUtf8("Dados da obra analítico")
                   : custoUnitario ? QString::fromUtf8("Relatório Custo Unitario do Serviço")
                                   : QStringLiteral("Dados da obra"));
    if (ModuloDados) {
        // the listing's own columns offered to the filter; no rows
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        // The mark gives way to a condition that is never true, so the server returns the columns
        // without any rows.
        Campos.setSql((custoUnitario_ ? SqlDoCustoUnitarioDoServico(obra) : SqlDaListagemDeObra(obra)).replace(QStringLiteral("/*where*/"), QStringLiteral("where 1 = 0")));
        // Looked up with `find` because the parameter is in the statement only when `obra` is
        // true.
        if (db::Param *p = Campos.params().find(QStringLiteral("Tipo")))
            p->setValue(QStringLiteral("Obra"));
        Campos.open();
        if (db::Field *f = Campos.findField(QString::fromUtf8("Número")))
            f->setDisplayLabel(QString::fromUtf8("Número da obra"));
        for (const char *oculto : {"Logotipo", "Logotipo Filial"})
            if (db::Field *f = Campos.findField(QString::fromUtf8(oculto)))
                f->setVisible(false);
    }
    // Tests the parameter, not the member, so the analytic report gets no check box and
    // `chkQuebra` must be tested before use.
    if (custoUnitario && !analitico) {
        chkQuebra = new QCheckBox(QString::fromUtf8("Quebrar página a cada serviço"), pgnOpcoes);
        chkQuebra->setObjectName(QStringLiteral("chkQuebra"));
        if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
            grade->addWidget(chkQuebra, 4, 0, 1, 2);
        QCheckBox *c = chkQuebra;
        // Has to be registered before `RestaurarMemorias` runs, or the saved state would not reach
        // the check box.
        Memoria.addBoolean(QStringLiteral("chkQuebra.Checked"), [c] { return c->isChecked(); }, [c](bool v) { c->setChecked(v); });
    }
    Inicializar();
    RestaurarMemorias();
    // Done after the restore, which would otherwise overwrite it. Zero means no works is open in
    // the editor, and the remembered filter then stays as it was.
    if (const int aberta = ObterObraEmEdicao(); aberta != 0)
        memFiltro->setPlainText(TRelatorioMensalDeObras::FiltroComObra(memFiltro->toPlainText(), aberta));
}

// The main window is the parent of the new screen. The unit-cost layouts return early; what
// follows them is the plain listing.
TVisualizacaoDeRelatorio *TListagemDeObra::CriarTelaDeVisualizacao()
{
    auto *tela = new TVisualizacaoDaListagemDeObra(ui::mainWindow());
    tela->Consulta(tela->Servicos, custoUnitario_ ? SqlDoCustoUnitarioDoServico(obra_) : SqlDaListagemDeObra(obra_));
    if (!custoUnitario_ || analitico_) {
        // Joining on a condition that is always true puts the columns of both tables side by side,
        // and the left join keeps the `PEMPRESA` row even if `PARFN` is empty.
        tela->Consulta(tela->Parametros, QStringLiteral("select p.*, f.* from PEMPRESA p left join PARFN f on 1 = 1"));
        // each works' cost and price: its spreadsheet rows at their quantity
        tela->Consulta(tela->ValoresDaObra,
                       QString::fromUtf8("select s.Obra, sum(dbo.ObterCustoUnitarioServico(s.Identificador) * coalesce(s.Qtde, 0)) as CustoObra, "
                                         "sum(dbo.ObterPrecoUnitarioServico(s.Identificador) * coalesce(s.Qtde, 0)) as PrecoObra "
                                         "from [ServiçosObra] s where s.[Id_ItensServiçoObra] is null group by s.Obra order by s.Obra"));
    }
    if (custoUnitario_) {
        // Each item dataset takes `dtsServicos` as master, so its `:Identificador` follows the row
        // being printed.
        for (size_t k = 0; k < std::size(kItensDoServico); ++k)
            tela->Consulta(tela->Itens[k], SqlDosItensDoServico(kItensDoServico[k]), &tela->dtsServicos);
        report::Page &pagina =
            modelos::PaginaComTitulo(tela->Relatorio, report::paper::A4, report::Orientation::Landscape,
                                     analitico_ ? QString::fromUtf8("Dados da obra analítico") : QString::fromUtf8("Custo unitário do serviço"), 780);
        std::vector<modelos::TColuna> colunas{{"Obra", "Obra", Campo("Servicos", "Número"), 40, {}, true},
                                              {"Codigo", "Código", Campo("Servicos", "Código"), 60},
                                              {"Descricao", "Serviço", Campo("Servicos", "Descrição do Serviço"), 240},
                                              {"Unidade", "Unid.", Campo("Servicos", "Unidade do Serviço"), 30},
                                              {"Qtde", "Qtde", Campo("Servicos", "Qtde"), 60, Numero("#,##0.0000"), true},
                                              {"CustoServico", "Custo unit.", Campo("Servicos", "CustoServico"), 70, Numero("#,##0.0000"), true}};
        // The price column is the only one that the analytic layout adds to the unit-cost one.
        if (analitico_)
            colunas.push_back({"ValorServico", "Preço unit.", Campo("Servicos", "ValorServico"), 60, Numero("#,##0.00"), true});
        modelos::Colunas(pagina, QStringLiteral("Servicos"), colunas, 50);
        // under each row its items, kind by kind
        double topo = 90;
        for (const TItensDoServico &k : kItensDoServico) {
            // The names are plain ASCII, so Latin-1 will do here, whereas `tipo` has accents and
            // must be read as UTF-8.
            const QString nome = QString::fromLatin1(k.nome);
            const auto campo = [&](const char *c) { return QStringLiteral("[%1.\"%2\"]").arg(nome, QLatin1String(c)); };
            // One detail band per kind, tied to the dataset of the same name. Their tops run 90,
            // 106, 122 and 138, which leaves 154 for the closing band.
            report::Band &itens = pagina.addBand(report::BandType::DetailData, QStringLiteral("bnd") + nome, QRectF(0, topo, 780, 13));
            itens.setDataset(nome);
            // The text is either a fixed label or a field expression. Equipment asks for `codref`
            // in lower case, to agree with the alias its query gives the column.
            const struct {
                const char *memo;
                QString texto;
                double x, largura;
                report::DisplayFormat formato;
            } memos[] = {{"Tipo", QString::fromUtf8(k.tipo), 20, 80, {}},
                         {"Codref", campo(k.equipamento ? "codref" : "Codref"), 102, 60, {}},
                         {"Ident", campo("Ident"), 164, 220, {}},
                         {"Unidade", campo("Unidade"), 386, 30, {}},
                         {"Qtde", campo("Qtde"), 418, 60, Numero("#,##0.0000")},
                         {"Valor", campo("Valor"), 480, 70, Numero("#,##0.00")},
                         {"Custo", campo("Custo"), 552, 70, Numero("#,##0.0000")}};
            for (const auto &m : memos) {
                report::Memo &memo = itens.addMemo(nome + QLatin1String(m.memo), QRectF(m.x, 0, m.largura, 12), m.texto);
                memo.setDisplayFormat(m.formato);
                // A memo with a display format holds a number, so the format also decides the
                // alignment to the right.
                if (!m.formato.isNone())
                    memo.setAlignment(Qt::AlignRight | Qt::AlignTop);
            }
            topo += 16;
        }
        // the break after each row, so that the first row stays under the title
        pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndServico"), QRectF(0, 66, 780, 2))
            .setCondition(Campo("Servicos", "Identificador"));
        report::Band &fim = pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndFimDoServico"), QRectF(0, topo, 780, 2));
        // The same condition as the header, so that both belong to one group. `Identificador`
        // differs from row to row even where the code repeats, which gives each row its own group,
        // with its items printed before this footer.
        fim.setCondition(Campo("Servicos", "Identificador"));
        // Kept for `PrepararTelaDeVisualizacao`, which switches the page break on or off. It stays
        // null in the plain listing.
        tela->Quebra = &fim;
        return tela;
    }
    report::Page &pagina =
        modelos::PaginaComTitulo(tela->Relatorio, report::paper::A4, report::Orientation::Landscape, QStringLiteral("Dados da obra"), 780);
    modelos::Colunas(pagina, QStringLiteral("Servicos"),
                     {{"Obra", "Obra", Campo("Servicos", "Número"), 40, {}, true},
                      {"Nome", "Nome", Campo("Servicos", "Nome"), 120},
                      {"Codigo", "Código", Campo("Servicos", "Código"), 60},
                      {"Descricao", "Descrição", Campo("Servicos", "Descrição do Serviço"), 220},
                      {"Unidade", "Unid.", Campo("Servicos", "Unidade do Serviço"), 30},
                      {"Qtde", "Qtde", Campo("Servicos", "Qtde"), 60, Numero("#,##0.00"), true},
                      {"Valor", "Preço unit.", Campo("Servicos", "ValorServico"), 70, Numero("#,##0.00"), true},
                      {"CustoDireto", "Custo direto", Campo("Servicos", "CustoDireto"), 80, Numero("#,##0.00"), true}},
                     50);
    return tela;
}

// The value is given to the real query here, separately from the constructor's, which served only
// the column list. Both must use the same type for the filter to match the report.
void TListagemDeObra::PassarParametros()
{
    TRelatorioFrp::PassarParametros();
    if (auto *tela = dynamic_cast<TVisualizacaoDaListagemDeObra *>(ObterTelaDeVisualizacao()))
        if (db::Param *p = tela->Servicos.params().find(QStringLiteral("Tipo")))
            p->setValue(QStringLiteral("Obra"));
}

void TListagemDeObra::PrepararTelaDeVisualizacao()
{
    TRelatorioFrp::PrepararTelaDeVisualizacao();
    auto *tela = dynamic_cast<TVisualizacaoDaListagemDeObra *>(ObterTelaDeVisualizacao());
    // The analytic report stops here: it has the closing band but no check box, so its band keeps
    // the default break setting.
    if (!tela || !chkQuebra)
        return;
    // The choice goes to the report as a variable, for expressions in a layout, and below straight
    // to the band built in code.
    tela->Relatorio.variables().setValue(QStringLiteral("Quebra"), chkQuebra->isChecked());
    if (tela->Quebra)
        tela->Quebra->setNewPageAfter(chkQuebra->isChecked());
}

// Gives the base class the screen's main dataset. With no screen of this type present, the base
// class's own answer is used.
db::Dataset &TListagemDeObra::ObterQueryPrincipal()
{
    if (auto *tela = dynamic_cast<TVisualizacaoDaListagemDeObra *>(ObterTelaDeVisualizacao()))
        return tela->Servicos;
    return TRelatorioFrp::ObterQueryPrincipal();
}

void AbrirRelatorioCustoUnitarioDoServico(bool obra)
{
    MostrarRelatorioDeObra([obra] { return new TListagemDeObra(obra, ui::mainWindow(), {}, true); });
}

// Only the last flag is passed; the constructor derives the unit-cost layout from it. Passing the
// other as true as well would change nothing, since the constructor tests `analitico` first.
void AbrirListagemDeObraAnalitico(bool obra)
{
    MostrarRelatorioDeObra([obra] { return new TListagemDeObra(obra, ui::mainWindow(), {}, false, true); });
}

// Both layout flags are left at their defaults, which selects the plain listing.
void AbrirListagemDeObra(bool obra)
{
    MostrarRelatorioDeObra([obra] { return new TListagemDeObra(obra, ui::mainWindow()); });
}
