/*
 * Prints service orders from a filter form and a preview that share one SQL statement. The filter
 * form opens the statement with a condition that is never true, so it gets the columns without
 * reading any order. The preview holds the same text with its marker still in place, feeds the
 * rows to the report as "frpCampos" and hangs the branch record on them as a detail. A menu action
 * registered for the sales module opens the filter form, which creates the preview through its
 * override.
 */
#include "sales/EmissaoOrdemServico.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>

// The grouped query is wrapped as t so that a condition put at the marker can name the output
// aliases, the summed Valor included; inside the grouped select those names could not be used in a
// where. Items of 2 x 50 and 1 x 30 give one row with Valor 130, while max() reduces their
// services and complements to one text each. The inner join leaves out orders without items; the
// left joins keep orders whose place, branch or customer is not found.
const char *const kSqlEmissaoOrdemServico =
    "select * from (select os.NumOS as NumOS, os.Data as Data, l.FILIAL as Filial,\n"
    "coalesce(nullif(f.RaizCNPJ, ''), (select max(substring(p.CGC, 1, 8)) from PEMPRESA p), '') + coalesce(f.ESTAB, '') as CNPJ, coalesce(nullif(e.[InscriçãoEstadual], ''), f.INCEST) as InscEst,\n"
    "f.[InscriçãoMunicipal] as [InscriçãoMunicipal],\n"
    "case when f.OptanteSimplesNacional in ('S', 'E') then 1 else 2 end as OptanteSimplesNacional,\n"
    "case when f.IncentivadorCultural = 'S' then 1 else 2 end as IncentivadorCultural, '1' as Status,\n"
    "sum(i.Valor * i.Quantidade) as Valor, max(r.IDENT) as [Serviço], max(i.Complemento) as [Discriminação],\n"
    "c.CGCCPF as CGCCNPJTomador, c.NOMECAD as nomecad, c.ENDERECO as EnderecoTomador, c.NUMERO as NumeroTomador,\n"
    "c.COMPLEMENTO as ComplementoTomador, c.BAIRRO as BairroTomador, c.CIDADE as Cidade, c.ESTADO as UFTomador, c.CEP as CEPTomador,\n"
    "c.INSCEST as InscEstTomador, c.[InscriçãoMunicipal] as InscMunicTomador, c.TELEFONE as Telefone, c.EMAIL as Email,\n"
    "(select max(m.[CódigoIBGE]) from [Municípios] m where m.UF = c.ESTADO and m.Cidade = c.CIDADE and c.ESTADO <> 'EX')\n"
    "  as [CodigoMunícipioTomador],\n"
    "cast(datepart(year, os.Data) as varchar(4)) as Ano, substring(os.[Observações], 1, 5000) as Observacao\n"
    "from OrdemServico os inner join OrdemServicoit i on i.NumOS = os.NumOS\n"
    "left join REF r on r.NUMREF = i.NUMREF\n"
    "left join LOCAL l on l.LOCAL = os.Local\n"
    "left join FILIAL f on f.FILIAL = l.FILIAL\n"
    "left join ESTADOS e on e.Estado = f.ESTADO\n"
    "left join CADASTRO c on c.NUMCAD = os.Cliente\n"
    "group by os.NumOS, os.Data, l.FILIAL, f.RaizCNPJ, f.ESTAB, f.INCEST, e.[InscriçãoEstadual], f.[InscriçãoMunicipal], f.OptanteSimplesNacional,\n"
    "f.IncentivadorCultural, c.CGCCPF, c.NOMECAD, c.ENDERECO, c.NUMERO, c.COMPLEMENTO, c.BAIRRO, c.CIDADE, c.ESTADO, c.CEP, c.INSCEST,\n"
    "c.[InscriçãoMunicipal], c.TELEFONE, c.EMAIL, os.[Observações]) t\n"
    "/*where*/\n"
    "order by NumOS";

TEmissaoOrdemServicoVisualizacao::TEmissaoOrdemServicoVisualizacao(QWidget *dono)
    : TVisualizacaoDeRelatorioFrp3(dono, QStringLiteral("EmissaoOrdemServicoVisualizacao"), QString())
{
    setWindowTitle(QString::fromUtf8("Impressão de ordem de Serviço - Visualização"));
    for (db::Dataset *d : {&OS, &Filial}) {
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
        d->setLockType(db::LockType::ReadOnly);
    }
    OS.setSql(QString::fromUtf8(kSqlEmissaoOrdemServico));
    Filial.setSql(QStringLiteral("select * from FILIAL where FILIAL = :Filial"));
    // The parameter :Filial carries the name of a column of OS, its master, so that alias in the
    // shared statement and this parameter must be renamed together.
    Filial.setMasterSource(&dtsOS);
    Consultas << &OS << &Filial;
    // The name "frpCampos" is released first, then given to this form's own orders, since the
    // report template finds its data by that name.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), OS);
    Relatorio.addDataset(QStringLiteral("Filial"), Filial);
    PrepararRelatorio();
    CarregarModeloDoPrograma(QStringLiteral("EmissaoOrdemServico"), Relatorio);
}

TEmissaoOrdemServico::TEmissaoOrdemServico(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp3(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EmissaoOrdemServico"));
    setWindowTitle(QString::fromUtf8("Emissão de ordem de Serviço"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // With the marker turned into "where 1=0" the dataset opens with its full set of columns and
    // no rows. The marker's spelling must match the statement exactly, or replace() changes
    // nothing and the whole order table is read.
    Campos.setSql(QString::fromUtf8(kSqlEmissaoOrdemServico).replace(QStringLiteral("/*where*/"), QStringLiteral("where 1=0")));
    Campos.open();
    Inicializar();
    RestaurarMemorias();
    // the order prints every order the stored filter lets through, with none of the report's
    // own elements
    btnFiltro->setEnabled(false);
    cbxIgnorarFiltro->setEnabled(false);
    lblOrdem->hide();
    clbCampos->hide();
    if (pnlCampos)
        pnlCampos->hide();
    // These ticks are set after RestaurarMemorias, so they prevail over whatever state it brought
    // back; moved above it, they could be overwritten.
    for (QCheckBox *c : {cbxEmpresa, cbxIdentificacao, cbxOpcoes, cbxPagina, cbxData, cbxHora})
        c->setChecked(true);
    pgnElementos->setEnabled(false);
}

TVisualizacaoDeRelatorio *TEmissaoOrdemServico::CriarTelaDeVisualizacao()
{
    // The owner is the main window and not this form, so the preview does not depend on the filter
    // form staying open.
    return new TEmissaoOrdemServicoVisualizacao(ui::mainWindow());
}

namespace sales {

void AbrirEmissaoOrdemServico(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TEmissaoOrdemServico(ui::mainWindow(), std::move(solicitante)));
}

void RegistrarEmissaoOrdemServico()
{
    // Registering builds no form: the lambda runs per menu request, and each run makes a new form
    // with the requester taken from that request.
    RegistrarAcoesDoModulo(QStringLiteral("sales"),
                           {{itm::immOrdemdeServicoImpressao, [](const TPedidoDoMenu &p) { AbrirEmissaoOrdemServico(p.Solicitante()); }}});
}

}
