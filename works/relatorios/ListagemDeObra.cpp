#include "works/relatorios/ListagemDeObra.h"

#include "platform/ui/MdiHost.h"
#include "works/editor/EdicaoObra.h"
#include "works/relatorios/ModelosDaObra_p.h"
#include "works/relatorios/RelatoriosMensaisDeObras.h"

#include <QPlainTextEdit>

using namespace obra_modelos;

namespace {

class TVisualizacaoDaListagemDeObra : public TVisualizacaoDeRelatorio {
public:
    explicit TVisualizacaoDaListagemDeObra(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
    {
        setObjectName(QStringLiteral("ListagemDeObraVisualizacao"));
    }
    db::Dataset Servicos{QStringLiteral("Servicos")};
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

QString SqlDoCustoUnitarioDoServico(bool obra)
{
    return QString::fromUtf8(
               "select * from (select o.[Número], o.Nome, coalesce(s.BDI, dbo.ObterBDI(o.[Número])) as BDI, s.[Serviço], "
               "v.[Descrição] as [Descrição do Serviço], s.[Código], s.Titulo, s.UnidSol, v.Unidade as [Unidade do Serviço], s.Identificador, "
               "s.Qtde, o.Mascara, s.[Produção], o.Logotipo, f.Logotipo as [Logotipo Filial], coalesce(s.BDI, dbo.ObterBDI(o.[Número])) as BDIObra, "
               "dbo.ObterPrecoUnitarioServico(s.Identificador) as ValorServico, r.TipoInsumo, i.Material, r.IDENT as Ident, "
               "r.CODREF as Codref, r.Unidade, i.Qtde as [Qtde do Item], i.Valor, i.FatorProdutivo, i.CustoImprodutivo as CustoOpImprodutivo, "
               "case when r.TipoInsumo = 'Mão de obra' then coalesce(i.Valor, 0) * coalesce(i.Qtde, 0) / coalesce(nullif(s.[Produção], 0), 1) "
               "when r.TipoInsumo = 'Equipamento' then (coalesce(i.Valor, 0) * coalesce(i.Qtde, 0) * coalesce(i.FatorProdutivo, 1) "
               "+ coalesce(i.CustoImprodutivo, 0) * coalesce(i.Qtde, 0) * (1 - coalesce(i.FatorProdutivo, 1))) / coalesce(nullif(s.[Produção], 0), 1) "
               "else coalesce(i.Valor, 0) * coalesce(i.Qtde, 0) end as Custo "
               "from Obra o join [ServiçosObra] s on s.Obra = o.[Número] join [Serviço] v on v.[Número] = s.[Serviço] "
               "left join FILIAL f on f.FILIAL = o.Filial "
               "left join [ItensServiçoObra] i on i.[Id_ServiçosObra] = s.Identificador left join REF r on r.NUMREF = i.Material "
               "where 1 = 1%1) m /*where*/ order by [Número], [Código], Identificador, TipoInsumo, Material")
        .arg(obra ? QStringLiteral(" and o.Tipo = :Tipo") : QString());
}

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
        Campos.setSql((custoUnitario_ ? SqlDoCustoUnitarioDoServico(obra) : SqlDaListagemDeObra(obra)).replace(QStringLiteral("/*where*/"), QStringLiteral("where 1 = 0")));
        if (db::Param *p = Campos.params().find(QStringLiteral("Tipo")))
            p->setValue(QStringLiteral("Obra"));
        Campos.open();
        if (db::Field *f = Campos.findField(QString::fromUtf8("Número")))
            f->setDisplayLabel(QString::fromUtf8("Número da obra"));
        for (const char *oculto : {"Logotipo", "Logotipo Filial"})
            if (db::Field *f = Campos.findField(QString::fromUtf8(oculto)))
                f->setVisible(false);
    }
    Inicializar();
    RestaurarMemorias();
    if (const int aberta = ObterObraEmEdicao(); aberta != 0)
        memFiltro->setPlainText(TRelatorioMensalDeObras::FiltroComObra(memFiltro->toPlainText(), aberta));
}

TVisualizacaoDeRelatorio *TListagemDeObra::CriarTelaDeVisualizacao()
{
    auto *tela = new TVisualizacaoDaListagemDeObra(ui::mainWindow());
    if (ModuloDados)
        tela->Servicos.setConnection(&ModuloDados->Empresa);
    tela->Servicos.setLockType(db::LockType::ReadOnly);
    tela->Servicos.setSql(custoUnitario_ ? SqlDoCustoUnitarioDoServico(obra_) : SqlDaListagemDeObra(obra_));
    tela->Relatorio.addDataset(tela->Servicos.name(), tela->Servicos);
    tela->Consultas << &tela->Servicos;
    if (custoUnitario_) {
        report::Page &pagina =
            modelos::PaginaComTitulo(tela->Relatorio, report::paper::A4, report::Orientation::Landscape,
                                     analitico_ ? QString::fromUtf8("Dados da obra analítico") : QString::fromUtf8("Custo unitário do serviço"), 780);
        std::vector<modelos::TColuna> colunas{{"Obra", "Obra", Campo("Servicos", "Número"), 40, {}, true},
                          {"Codigo", "Código", Campo("Servicos", "Código"), 60},
                          {"Descricao", "Serviço", Campo("Servicos", "Descrição do Serviço"), 170},
                          {"Tipo", "Tipo", Campo("Servicos", "TipoInsumo"), 70},
                          {"Ident", "Insumo", Campo("Servicos", "Ident"), 170},
                          {"Unidade", "Unid.", Campo("Servicos", "Unidade"), 30},
                          {"Qtde", "Qtde", Campo("Servicos", "Qtde do Item"), 60, Numero("#,##0.0000"), true},
                          {"Valor", "Valor", Campo("Servicos", "Valor"), 60, Numero("#,##0.00"), true},
                          {"Custo", "Custo", Campo("Servicos", "Custo"), 70, Numero("#,##0.0000"), true}};
        if (analitico_)
            colunas.push_back({"ValorServico", "Preço unit.", Campo("Servicos", "ValorServico"), 60, Numero("#,##0.00"), true});
        modelos::Colunas(pagina, QStringLiteral("Servicos"), colunas, 50);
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

void TListagemDeObra::PassarParametros()
{
    TRelatorioFrp::PassarParametros();
    if (auto *tela = dynamic_cast<TVisualizacaoDaListagemDeObra *>(ObterTelaDeVisualizacao()))
        if (db::Param *p = tela->Servicos.params().find(QStringLiteral("Tipo")))
            p->setValue(QStringLiteral("Obra"));
}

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

void AbrirListagemDeObraAnalitico(bool obra)
{
    MostrarRelatorioDeObra([obra] { return new TListagemDeObra(obra, ui::mainWindow(), {}, false, true); });
}

void AbrirListagemDeObra(bool obra)
{
    MostrarRelatorioDeObra([obra] { return new TListagemDeObra(obra, ui::mainWindow()); });
}
