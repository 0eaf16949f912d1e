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

TListagemDeObra::TListagemDeObra(bool obra, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), obra_(obra)
{
    setObjectName(QStringLiteral("ListagemDeObra"));
    setWindowTitle(QStringLiteral("Dados da obra"));
    if (ModuloDados) {
        // the listing's own columns offered to the filter; no rows
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        Campos.setSql(SqlDaListagemDeObra(obra).replace(QStringLiteral("/*where*/"), QStringLiteral("where 1 = 0")));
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
    tela->Servicos.setSql(SqlDaListagemDeObra(obra_));
    tela->Relatorio.addDataset(tela->Servicos.name(), tela->Servicos);
    tela->Consultas << &tela->Servicos;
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

void AbrirListagemDeObra(bool obra)
{
    MostrarRelatorioDeObra([obra] { return new TListagemDeObra(obra, ui::mainWindow()); });
}
