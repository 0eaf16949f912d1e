/*
 * Builds and opens the printed work order in two variants, preventive and corrective. Two SQL
 * statements share the order's columns and joins and carry comment marks where a run's conditions
 * go. The preview classes own the datasets, the page layout and the report hooks, while the option
 * forms choose the order and rewrite the statement. PrepararTelaDeVisualizacao must run before
 * PassarParametros, because it decides which parameters the statement contains. The order dataset
 * is the master of the detail datasets, so services, restriction and safety measures follow the
 * current order.
 */
#include "fleet/impressao/ImpressaoOS.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "fleet/LocalizacaoDeCodigo.h"
#include "fleet/os/OrdemDeServico.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Run.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace impressao_os {

// The suffix goes on after the grouping, so FormatarCodigoOS gets the bare code. Corretiva set
// with a SUBTIPO of "Pré-uso", padded or not, yields the grouped code plus P; the same SUBTIPO in
// the preventive print yields no suffix.
QString CodigoImpresso(const QString &codos, bool corretiva, const QString &subtipo)
{
    QString c = FormatarCodigoOS(codos);
    if (corretiva && subtipo.trimmed() == QString::fromUtf8("Pré-uso"))
        c += u'P';
    return c;
}

}

using namespace impressao_os;

namespace {

const char *const kSemCodigo = "É preciso informar o código da OS, ou um filtro";

// The order's columns both prints share; `v`, `e`, `Local` and `f` are the vehicle, the
// equipment, the order's place (its own, else the vehicle's) and the place's branch.
const char *const kColunasDaOrdem =
    "o.NUMOS, o.CODOS, o.CODOSCAMPO, o.TIPOOS, o.EQUIPAMENTO, v.[Descrição], o.OBS as Encaminhamento, o.[Observações],\n"
    "dbo.ObterMedidorVeiculo(v.[Veículo], o.MARCSOLIC) as MEDIDOR, o.MARCSOLIC as Acumulado, o.MARCSOLIC, o.DATASOLIC,\n"
    "o.Login as login, co.NOMECAD as Operador, cs.NOMECAD as Solicitante, o.[Previsão], o.Entrada, o.[Saída], o.Liberada, o.TIPOSV,\n"
    "o.SUBTIPO, Local.LOCAL as Local, Local.DESCLOC as Descloc, Local.FILIAL as Filial, f.OrientacoesDeSeguranca, f.DESCFIL,\n"
    "case when dbo.VerificaSeOSEstaAberta(o.NUMOS) = 'S' then 'Pendente' else 'Realizado' end as Status,\n";

// An empty o.Local counts as missing because of the nullif: '' on the order and '12' on the
// vehicle gives place 12. The alias Local has to stay, since the operator's restriction is built
// on Local.Local. These are left joins, so an order without equipment, vehicle or place still gets
// its row, with nulls in those columns.
const char *const kJuncoesDaOrdem =
    "from OSINTERNASM o\n"
    "left join EQUIPSM e on e.PREFIXO = o.EQUIPAMENTO\n"
    "left join [Veículo] v on v.[Veículo] = e.[Veículo]\n"
    "left join LOCAL Local on Local.LOCAL = coalesce(nullif(o.Local, ''), v.Local)\n"
    "left join FILIAL f on f.FILIAL = Local.FILIAL\n"
    "left join CADASTRO co on co.NUMCAD = o.CadastroOperador\n"
    "left join CADASTRO cs on cs.NUMCAD = o.CadastroSolicitante\n";

// The first three marks sit inside the derived table, after a where clause, so whatever replaces
// them must begin with "and" and may use the inner aliases. A mark left in place is just a SQL
// comment and the statement still runs. The ") t" closes the derived table that both builders open
// with "select * from (select". Sorting by NUMOS gives the orders to the report in ascending
// number.
const char *const kMarcas = "/*FiltroOS*/\n/*FiltroLocal*/\n/*FiltroStatus*/\n) t\n/*WHERE*/\norder by NUMOS";

// kColunasDaOrdem ends with a comma, so at least one more column has to follow it before the
// joins. The where clause is needed for syntax too, because the conditions put in at the marks
// start with "and".
QString SqlPreventiva()
{
    return QString::fromUtf8("select * from (select ") + QString::fromUtf8(kColunasDaOrdem)
           + QString::fromUtf8("v.MODELO as Modelo, e.Ambiente\n") + QString::fromUtf8(kJuncoesDaOrdem)
           + QString::fromUtf8("where o.Liberada = 'S'\n") + QString::fromUtf8(kMarcas);
}

// Each order comes out as one row that already holds its service, which is why the corrective
// print has no service dataset. The service is the item with the highest ID_ITOSINTERNA: of items
// 10, 14 and 17, item 17 prints. That join is an inner one, so an order without items gives no
// row.
QString SqlCorretiva()
{
    // Tipo tests the compartment first, then the subassembly, then the tyre, so an item with
    // several of them set is described by the first match. The coalesce to '' around each name
    // keeps the whole text from becoming null when the lookup finds nothing. For ObsTroca and
    // VolumeTroca the item's own value wins and the model's compartment supplies the fallback. The
    // min subqueries keep several materials of one compartment from multiplying the order's row.
    return QString::fromUtf8("select * from (select ") + QString::fromUtf8(kColunasDaOrdem)
           + QString::fromUtf8(
               // the layout prints the machine's model under the machine
               "v.MODELO as Modelo,\n"
               "case when dbo.VerificaSeOSEstaAberta(o.NUMOS) = 'S' then 'Pendente' else 'Realizado' end as [Situação],\n"
               "case when i.ItemImpeditivo = 'S' then 'Impeditivo' else 'Não' end as Urgencia,\n"
               "case when o.SUBTIPO = 'Regular' then 'Normal' else o.SUBTIPO end as subtipo,\n"
               "case when i.COMPARTIMENTO is not null then 'em compartimento ' + coalesce(c.DESCRICAO, '')\n"
               "     when i.SUBCONJUNTO is not null or i.NovoSubconjunto is not null then 'em subconjunto ' + coalesce(sc.CODIGO, nsc.CODIGO, '')\n"
               "     when i.Pneu is not null then 'em pneu ' + coalesce(pn.[Código], '') else '' end as Tipo,\n"
               "i.ID_ITOSINTERNA, i.ITEM, i.CODSERVICO, s.DESCRICAO as [Descrição Serviço], s.GrupoServ as [Grupo de serviço],\n"
               "g.DESCRICAO as [Descrição Grupo de serviço], i.COMPARTIMENTO, i.SUBCONJUNTO, i.NovoSubconjunto as NovoSUBCONJUNTO, i.Pneu,\n"
               "pn.[Código] as [Código pneu], i.HORAS, i.DATAPREV, dbo.ObterMedidorVeiculoNaData(v.[Veículo], i.DATAPREV) as MARCPREV,\n"
               "dbo.ObterMedidorVeiculoNaData(v.[Veículo], i.DATAREAL) as MARCREAL, i.DATAREAL, i.SERVICO, i.TIPOITEMOS, i.STATUS,\n"
               "i.RESULTADO, i.MEDICAO, i.ACUMINT, i.AgregadoAoItem, i.SERVICO as OBSServico,\n"
               "coalesce(sc.CODIGO, c.DESCRICAO) as [Descrição Compartimento], sc.CODIGO as [Código Subconjunto],\n"
               "(select min(cp.NUMREF) from COMPARTMOD m inner join COMPARTMODCP cp on cp.Id_COMPARTMOD = m.Id_COMPARTMOD\n"
               "  where m.Modelo = v.MODELO and m.Compartimento = i.COMPARTIMENTO) as numref,\n"
               "(select min(r.Ident) from COMPARTMOD m inner join COMPARTMODCP cp on cp.Id_COMPARTMOD = m.Id_COMPARTMOD\n"
               "  inner join REF r on r.Numref = cp.NUMREF where m.Modelo = v.MODELO and m.Compartimento = i.COMPARTIMENTO) as ident,\n"
               "(select min(cp.Qtde) from COMPARTMOD m inner join COMPARTMODCP cp on cp.Id_COMPARTMOD = m.Id_COMPARTMOD\n"
               "  where m.Modelo = v.MODELO and m.Compartimento = i.COMPARTIMENTO) as qtde,\n"
               "coalesce(i.ObsTroca, (select min(cp.Complemento) from COMPARTMOD m inner join COMPARTMODCP cp on cp.Id_COMPARTMOD = m.Id_COMPARTMOD\n"
               "  where m.Modelo = v.MODELO and m.Compartimento = i.COMPARTIMENTO)) as ObsTroca,\n"
               "coalesce(i.VolumeTroca, (select min(cp.Qtde) from COMPARTMOD m inner join COMPARTMODCP cp on cp.Id_COMPARTMOD = m.Id_COMPARTMOD\n"
               "  where m.Modelo = v.MODELO and m.Compartimento = i.COMPARTIMENTO)) as VolumeTroca,\n"
               "fx.LIMITE_INF as Limite_Inf, fx.FX_NORMAL_INF as Fx_Normal_Inf, fx.FX_NORMAL_SUP as Fx_Normal_Sup, fx.LIMITE_SUP as Limite_Sup,\n"
               "dbo.BuscaUltimaMedicao(v.[Veículo], i.COMPARTIMENTO, o.DATASOLIC) as [Última medição], s.detalhamento as Detalhamento\n")
           + QString::fromUtf8(kJuncoesDaOrdem)
           + QString::fromUtf8(
               // the order's last service, and only orders that have one
               "inner join ITOSINTERNASM i on i.ID_ITOSINTERNA = (select max(u.ID_ITOSINTERNA) from ITOSINTERNASM u where u.NUMOS = o.NUMOS)\n"
               "left join TABSER s on s.CODIGO = i.CODSERVICO\n"
               "left join GrupoServ g on g.CODIGO = s.GrupoServ\n"
               "left join COMPARTSM c on c.CODIGO = i.COMPARTIMENTO\n"
               "left join SUBCONJSM sc on sc.ID_SUBCONJ = i.SUBCONJUNTO\n"
               "left join SUBCONJSM nsc on nsc.ID_SUBCONJ = i.NovoSubconjunto\n"
               "left join PNEU pn on pn.ID_Pneu = i.Pneu\n"
               "left join FaixaMedSv fx on fx.Modelo = v.MODELO and fx.Compartimento = i.COMPARTIMENTO and fx.[Serviço] = i.CODSERVICO\n"
               "where o.TIPOSV = 'C'\n")
           + QString::fromUtf8(kMarcas);
}

// The plan of the vehicle: the model's plan of its year, environment and complement, else
// the basic plan (0).
const char *const kPlanoDoVeiculo =
    "coalesce((select min(pm.NUMERO) from PLANOINTERVMOD pm where pm.MODELO = v.MODELO\n"
    "  and coalesce(pm.Ano, '') = coalesce(cast(v.AnoModelo as varchar(4)), '') and coalesce(pm.Ambiente, '') = coalesce(e.Ambiente, '')\n"
    "  and coalesce(pm.Complemento, '') = coalesce(e.Complemento, '')), 0)";

// Lists the services of one order, with the material each one uses. A service that matches three
// materials gives three rows, and distinct merges rows that are equal in all columns. Items whose
// Imprimir is 'N' are left out, while a null there counts as 'S'. Nothing here sets :NUMOS; it
// bears the name of the order's key column and is served through the master link.
QString SqlDosServicos()
{
    // The plan expression refers to the aliases v and e, so the statement it lands in must join
    // both. Year, environment and complement are compared with null turned into '', so a plan
    // without an environment matches equipment without one.
    const QString plano = QString::fromUtf8(kPlanoDoVeiculo);
    // A from clause without its select, so the two subqueries below can take different columns of
    // the same plan item. The item must match on model, service, hours and plan; a null PLANO is
    // read as 0, which is also the number used when the vehicle has no plan of its own.
    const QString itemDoPlano = QStringLiteral(
                                    "from ITPLANOINTERVSM p where p.MODELO = v.MODELO and p.SERVICO = i.CODSERVICO and p.HORAS = i.HORAS "
                                    "and coalesce(p.PLANO, 0) = %1")
                                    .arg(plano);
    // A corrective item gets type '100' and the label 'Corretiva' instead of its IntMan
    // description. MARCREAL is worked out just for items with STATUS 'R' and is null otherwise.
    // The material's own complement and code win over the plan item's. Both %1 places in the
    // middle literal are filled by one arg call, and that piece is kept apart so that arg touches
    // no other text.
    return QString::fromUtf8(
               "select distinct i.NUMOS as numos, i.ITEM, i.ID_ITOSINTERNA, i.CODSERVICO, i.COMPARTIMENTO, i.SUBCONJUNTO, i.Pneu,\n"
               "case when i.ItemImpeditivo = 'S' then 'Impeditivo' else 'Não' end as Urgencia,\n"
               "case when o.SUBTIPO = 'Regular' then 'Normal' else o.SUBTIPO end as subtipo,\n"
               "case when i.COMPARTIMENTO is not null then 'em compartimento' when i.SUBCONJUNTO is not null or i.Pneu is not null\n"
               "  then 'em subconjunto' else '' end as Tipo,\n"
               "i.TIPO as [Tipo do Item], i.HORAS, i.DATAPREV, i.MARCPREV, i.DATAREAL,\n"
               "case when i.STATUS = 'R' then dbo.ObterMedidorVeiculoNaData(v.[Veículo], i.DATAREAL) end as MARCREAL, i.SERVICO,\n"
               "case when i.TIPO = 'C' then '100' else i.TIPOITEMOS end as TIPOITEMOS,\n"
               "case when i.TIPO = 'C' then 'Corretiva' else im.[Descrição] end as [Descrição Tipo Item],\n"
               "i.STATUS, i.RESULTADO, i.ACUMINT, dbo.ObterMedidorVeiculo(v.[Veículo], i.ACUMINT) as MARCINT, i.AgregadoAoItem,\n"
               "i.SERVICO as [OBS do Item], s.DESCRICAO as [Descrição Serviço], coalesce(sc.CODIGO, c.DESCRICAO) as [Descrição Compartimento],\n"
               "sc.CODIGO as [Código Subconjunto], ref.Numref as numref, ref.Ident as ident, cp.Qtde as qtde, cp.Qtde as VolumeTroca,\n")
           + QStringLiteral("coalesce(cp.Complemento, (select min(p.DescMaterial) %1)) as ObsTroca,\n"
                            "coalesce(cp.Codigo, (select min(p.CodMaterial) %1)) as CodigoTroca,\n")
                 .arg(itemDoPlano)
           + QString::fromUtf8(
               "case when o.SUBTIPO = 'Subconjunto' then s.detalhamento\n"
               "  else (select min(x.detalhamento) from TABSER x where x.DESCRICAO = 'REVISÃO PREVENTIVA MECANICA') end as Detalhamento\n"
               "from ITOSINTERNASM i\n"
               "inner join OSINTERNASM o on o.NUMOS = i.NUMOS\n"
               "left join EQUIPSM e on e.PREFIXO = o.EQUIPAMENTO\n"
               "left join [Veículo] v on v.[Veículo] = e.[Veículo]\n"
               "left join TABSER s on s.CODIGO = i.CODSERVICO\n"
               "left join IntMan im on im.Ordem = i.TIPOITEMOS\n"
               "left join COMPARTSM c on c.CODIGO = i.COMPARTIMENTO\n"
               "left join SUBCONJSM sc on sc.ID_SUBCONJ = i.SUBCONJUNTO\n"
               // the material: the service's check rows, or for an oil change the model's compartment
               "left join COMPARTMODCP cp on cp.ID in (select k.ID_Componente from ITOSINTERNACP k where k.ID_ITOSINTERNA = i.ID_ITOSINTERNA)\n"
               "  or (s.eTrocaDeOleo = 'S' and cp.Id_COMPARTMOD in (select m.Id_COMPARTMOD from COMPARTMOD m\n"
               "      where m.Modelo = v.MODELO and m.Compartimento = i.COMPARTIMENTO))\n"
               "left join REF ref on ref.Numref = cp.NUMREF\n"
               "where i.NUMOS = :NUMOS and coalesce(i.Imprimir, 'S') <> 'N'\n"
               "order by i.NUMOS, i.ITEM");
}

// Gives at most one row, for an order that has a service of type 'Medição'; other orders give
// none. The previous measurement is looked up as of the date the item was done, or its planned
// date while it is still open.
const char *const kSqlDaRestricao =
    "select top 1 i.MEDICAO, dbo.BuscaUltimaMedicao(v.[Veículo], i.COMPARTIMENTO, coalesce(i.DATAREAL, i.DATAPREV)) as [Última medição],\n"
    "fx.LIMITE_INF as Limite_Inf, fx.FX_NORMAL_INF as Fx_Normal_Inf, fx.FX_NORMAL_SUP as Fx_Normal_Sup, fx.LIMITE_SUP as Limite_Sup\n"
    "from ITOSINTERNASM i\n"
    "inner join OSINTERNASM o on o.NUMOS = i.NUMOS\n"
    "inner join TABSER s on s.CODIGO = i.CODSERVICO\n"
    "left join EQUIPSM e on e.PREFIXO = o.EQUIPAMENTO\n"
    "left join [Veículo] v on v.[Veículo] = e.[Veículo]\n"
    "left join FaixaMedSv fx on fx.Modelo = v.MODELO and fx.Compartimento = i.COMPARTIMENTO and fx.[Serviço] = i.CODSERVICO\n"
    "where i.NUMOS = :NUMOS and s.Tipo = 'Medição'";

// :Local shares its name with the order's resolved place column, so the measures follow the place
// printed in the header, including one taken from the vehicle. A null place matches no row.
const char *const kSqlDasMedidas =
    "select r.[Descrição] as Risco, r.Medidas from MedidasDeControle m inner join RiscosSM r on r.Id = m.Risco\n"
    "where m.Local = :Local order by r.[Descrição]";

// Layout helpers: a memo in a band, bold or framed when asked.
report::Memo &Texto(report::Band &banda, const QString &nome, double x, double y, double largura, const QString &texto, bool negrito = false,
                    double altura = 12)
{
    // Positions are relative to the band, not to the page, so each band starts again at 0,0. The
    // returned reference lets a caller adjust the memo further.
    report::Memo &m = banda.addMemo(nome, QRectF(x, y, largura, altura), texto);
    if (negrito) {
        // The font is a copy, so the bold setting takes effect once it is handed back with
        // setFont.
        QFont f = m.font();
        f.setBold(true);
        m.setFont(f);
    }
    return m;
}

// Builds the report expression for a field: frpCampos and MEDIDOR give [frpCampos."MEDIDOR"]. The
// field name is read as UTF-8 because columns such as Descrição have accents; dataset names are
// plain Latin letters. The quotes allow names with spaces, such as "Última medição".
QString Campo(const char *dataset, const char *campo)
{
    return QStringLiteral("[%1.\"%2\"]").arg(QString::fromLatin1(dataset), QString::fromUtf8(campo));
}

// The field expression is nested with its own brackets, so DATASOLIC becomes
// [FORMATDATETIME('dd/mm/yyyy', [frpCampos."DATASOLIC"])].
QString Data(const char *dataset, const char *campo)
{
    return QStringLiteral("[FORMATDATETIME('dd/mm/yyyy', %1)]").arg(Campo(dataset, campo));
}

// Width shared by the bands and by the last column of the tables. Side-by-side memos are laid out
// against it, as in 300 + 220 + 220 for the signature line.
const double kLargura = 740;

}

TImpressaoOSVisualizacaoBase::TImpressaoOSVisualizacaoBase(QWidget *dono, const QString &nome, bool corretiva)
    : TVisualizacaoDeRelatorio(dono), Corretiva(corretiva)
{
    setObjectName(nome);
}

// Call it after Consultas is filled, since the loop is what gives the datasets their connection
// and lock type. The constructors call it before they add their own pages and extra datasets.
void TImpressaoOSVisualizacaoBase::LigarDataSets(const QString &sqlDaOrdem)
{
    // Keeps the text with its marks intact. Each run builds its statement from this copy, because
    // the dataset's own SQL has lost the marks after the first replacement.
    SqlDaOrdem = sqlDaOrdem;
    // ModuloDados may be null. The datasets then get no connection, but the report is still wired
    // and laid out.
    for (db::Dataset *d : Consultas) {
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
        d->setLockType(db::LockType::ReadOnly);
        d->setCommandTimeout(0);
    }
    OrdemServico.setSql(sqlDaOrdem);
    // the code as it prints, grouped
    OrdemServico.addField(QStringLiteral("CodigoDaOS"), db::FieldType::String, 20).setKind(db::FieldKind::Calculated);
    // The calculated field is filled row by row from CODOS, so the title can print the grouped
    // code as a normal field. The P suffix is not part of it; that is added in the detCodos hook.
    OrdemServico.onCalcFields.set([this](db::Dataset &d) {
        d.fieldByName(QStringLiteral("CodigoDaOS"))
            .setValue(FormatarCodigoOS(d.fieldByName(QStringLiteral("CODOS")).asString()));
    });
    MedidasDeControle.setSql(QString::fromUtf8(kSqlDasMedidas));
    MedidasDeControle.setMasterSource(&dtsOrdemServico);
    // The name is released first and then bound to OrdemServico, so expressions written with
    // frpCampos read the order's row.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), OrdemServico);
    Relatorio.addDataset(QStringLiteral("frpMedidasDeControle"), MedidasDeControle);
    // objects of stored models named for it print the grouped code and, in the corrective
    // print, the service's fields only for a corrective service
    Relatorio.hooks().beginReport = [this](report::Run &) {
        // Without this reset a second run could go on from the first one's count. If order 7 had
        // started on page 5 and was then printed alone, page 1 would be numbered 1 - 5 + 1 = -3.
        ordemDaPagina_ = -1;
        primeiraPagina_ = 1;
    };
    // The continuation line prints from the order's third page on. An earlier decision not to
    // print is kept. The dataset checks come before PaginaDaOrdem because that method reads NUMOS
    // from the current row.
    Relatorio.hooks().beforeBand = [this](report::Run &run, report::Band &banda, bool &imprimir) {
        if (banda.name() == u"bndContinuacao")
            imprimir = imprimir && OrdemServico.isActive() && !OrdemServico.isEmpty() && PaginaDaOrdem(run) >= 3;
    };
    // Can rewrite a memo's text just before it is printed, choosing by the memo's name. Renaming a
    // memo in the layout therefore cuts it off from its rule here.
    Relatorio.hooks().memoValue = [this](report::Run &run, report::Memo &memo, QString &texto) {
        if (!OrdemServico.isActive() || OrdemServico.isEmpty())
            return;
        const QString nome = memo.name();
        // the built-in title counts the pages of each order from 1
        if (nome == u"memTitulo") {
            // The title memo's text ends with "PG ", so the number is appended, not substituted:
            // an order's second page ends in "PG 2".
            texto += QString::number(PaginaDaOrdem(run));
            return;
        }
        if (nome.compare(QStringLiteral("detCodos"), Qt::CaseInsensitive) == 0) {
            texto = CodigoImpresso(OrdemServico.fieldByName(QStringLiteral("CODOS")).asString(), Corretiva,
                                   OrdemServico.fieldByName(QStringLiteral("SUBTIPO")).asString());
            return;
        }
        // Built once and shared by later calls; the comparison with the memo's name ignores case.
        static const QStringList soDaCorretiva{QStringLiteral("detItem"),          QStringLiteral("detSubconj"),         QStringLiteral("detCodservico"),
                                               QStringLiteral("detDescServico"),   QStringLiteral("detObs"),             QStringLiteral("detSolicitacao"),
                                               QStringLiteral("detMarcsolicitacao"), QStringLiteral("detRealizacao"), QStringLiteral("detMarcrealizacao")};
        if (Corretiva && soDaCorretiva.contains(nome, Qt::CaseInsensitive)
            && OrdemServico.fieldByName(QStringLiteral("TIPOITEMOS")).asString().trimmed() != u"C")
            texto.clear();
    };
}

// Counts pages within an order from the run's page number. If order 51 starts on page 4, page 6
// gives 6 - 4 + 1 = 3. The first call for a new NUMOS fixes its starting page, so it has to come
// while that first page is being printed; the title memo sees to that.
int TImpressaoOSVisualizacaoBase::PaginaDaOrdem(report::Run &run)
{
    const int numos = OrdemServico.fieldByName(QStringLiteral("NUMOS")).asInteger();
    if (numos != ordemDaPagina_) {
        ordemDaPagina_ = numos;
        primeiraPagina_ = run.pageNumber();
    }
    return run.pageNumber() - primeiraPagina_ + 1;
}

// Adds the safety measures of the order's place and the blank signing area, starting at height y.
// The three bands go at y, y + 34 and y + 52, which leaves a gap of 4 after the 30-high title and
// the 14-high measure row.
void TImpressaoOSVisualizacaoBase::BlocosDeSeguranca(report::Page &pagina, double y)
{
    report::Band &titulo = pagina.addBand(report::BandType::DetailHeader, QStringLiteral("bndCabMedidas"), QRectF(0, y, kLargura, 30));
    titulo.setDataBand(QStringLiteral("bndMedidas"));
    // The title, and the footer below, print even when the place has no measures. Without this,
    // such an order would lose the lockout record and the signature lines.
    titulo.setPrintIfEmpty(true);
    Texto(titulo, QStringLiteral("memRecomendacoes"), 0, 0, kLargura, QString::fromUtf8("RECOMENDAÇÕES DE SEGURANÇA DA ÁREA"), true);
    Texto(titulo, QStringLiteral("memDescLocal"), 0, 14, kLargura, QStringLiteral("[UPPERCASE(%1)]").arg(Campo("frpCampos", "Descloc")), true);
    report::Band &medidas = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndMedidas"), QRectF(0, y + 34, kLargura, 14));
    medidas.setDataset(QStringLiteral("frpMedidasDeControle"));
    Texto(medidas, QStringLiteral("detRisco"), 0, 0, 240, Campo("frpMedidasDeControle", "Risco"));
    Texto(medidas, QStringLiteral("detMedidas"), 240, 0, kLargura - 240, Campo("frpMedidasDeControle", "Medidas"));
    report::Band &fim = pagina.addBand(report::BandType::DetailFooter, QStringLiteral("bndFimMedidas"), QRectF(0, y + 52, kLargura, 300));
    fim.setDataBand(QStringLiteral("bndMedidas"));
    fim.setPrintIfEmpty(true);
    double l = 0;
    // l is the next free height. The expression advances it by 14 and passes on the old value, so
    // the first line lands at 0 and the second at 14. Lines with several columns bypass this
    // helper and must move l themselves.
    const auto linha = [&](const char *nome, const QString &texto, bool negrito = true) { Texto(fim, QString::fromLatin1(nome), 0, (l += 14) - 14, kLargura, texto, negrito); };
    linha("memOrientacoes", QString::fromUtf8("ORIENTAÇÕES GERAIS DE SEGURANÇA"));
    linha("detOrientacoes", Campo("frpCampos", "OrientacoesDeSeguranca"), false);
    linha("memRecusa", QString::fromUtf8("RECUSA DE TAREFA: CASO NÃO SEJA SEGURO, NÃO FAÇA!"));
    linha("memNaoExecute", QString::fromUtf8("NÃO EXECUTE TAREFAS NÃO PREVISTAS EM PROCEDIMENTOS OU PARA AS QUAIS VOCÊ NÃO FOI DEVIDAMENTE TREINADO."));
    linha("memBloqueio", QString::fromUtf8("REGISTRO DE BLOQUEIO DO EQUIPAMENTO E DA ÁREA"));
    linha("memBloqueioProcedimento", QString::fromUtf8("O BLOQUEIO SEGUIU O PROCEDIMENTO DO LOCAL?   ( ) SIM   ( ) NÃO"), false);
    linha("memExecutantes", QString::fromUtf8("EXECUTANTES DO BLOQUEIO"));
    // Seven lines came before, so l is 98 here. The three headings share that height, and the 42
    // added after them leaves 30 of blank space under the 12-high text for signing.
    Texto(fim, QStringLiteral("memNome"), 0, l, 300, QStringLiteral("NOME"), true);
    Texto(fim, QStringLiteral("memAssinatura"), 300, l, 220, QStringLiteral("ASSINATURA"), true);
    Texto(fim, QStringLiteral("memDataHora"), 520, l, 220, QStringLiteral("DATA/HORA"), true);
    l += 42;
    linha("memExecucao", QString::fromUtf8("EXECUÇÃO DO SERVIÇO / PENDENCIAS E OBSERVAÇÕES"));
    l += 14;
    linha("memPendencias", QString::fromUtf8("PENDENCIAS / OBSERVAÇÕES"));
    l += 14;
    // From here l runs through 196, 224 and 252. The closing line ends at 264, inside the footer's
    // height of 300; lines added later have to fit in the remaining 36 or the band must grow.
    Texto(fim, QStringLiteral("memServicoExecutado"), 0, l, 180, QStringLiteral("SERVIÇO EXECUTADO"), true);
    Texto(fim, QStringLiteral("memNomeExecutor"), 180, l, 200, QStringLiteral("NOME EXECUTOR"), true);
    Texto(fim, QStringLiteral("memAssinaturaExecutor"), 380, l, 160, QStringLiteral("ASSINATURA"), true);
    l += 28;
    Texto(fim, QStringLiteral("memLideranca"), 0, l, 380, QString::fromUtf8("LIDERANÇA QUE LIBEROU A OS"), true);
    Texto(fim, QStringLiteral("memAssinaturaLideranca"), 380, l, 160, QStringLiteral("ASSINATURA"), true);
    l += 28;
    Texto(fim, QStringLiteral("memDataFechamento"), 0, l, 380, QStringLiteral("DATA DE FECHAMENTO DA OS"), true);
    Texto(fim, QStringLiteral("memHorimetroFechamento"), 380, l, 360, QString::fromUtf8("HORÍMETRO DE FECHAMENTO DA OS"), true);
}

namespace {

// The page header and the order's header lines, one order a page.
report::Band &Cabecalho(report::Page &pagina, const QString &titulo, const QList<QPair<QString, QString>> &linhas)
{
    // The child band is attached by name and created just below, so the two names must stay equal.
    // Its printing is decided in the beforeBand hook.
    report::Band &topo = pagina.addBand(report::BandType::PageHeader, QStringLiteral("bndTitulo"), QRectF(0, 0, kLargura, 20));
    Texto(topo, QStringLiteral("memTitulo"), 0, 0, kLargura,
          titulo + QStringLiteral("[frpCampos.\"NUMOS\"]   [frpCampos.\"CodigoDaOS\"]   PG "), true, 16);
    // from an order's third page on, the machine and the opening again under the title
    topo.setChildBand(QStringLiteral("bndContinuacao"));
    report::Band &continuacao = pagina.addBand(report::BandType::Child, QStringLiteral("bndContinuacao"), QRectF(0, 22, kLargura, 14));
    Texto(continuacao, QStringLiteral("memContinuacao"), 0, 0, kLargura,
          QStringLiteral("EQUIPAMENTO: ") + Campo("frpCampos", "EQUIPAMENTO") + QStringLiteral(" - ") + Campo("frpCampos", "Descrição")
              + QStringLiteral("   ABERTURA: ") + Data("frpCampos", "DATASOLIC"),
          true);
    // The height follows the number of lines, 14 each: 12 lines take 168 and end at 208. Callers
    // that place bands below have to allow for it.
    report::Band &ordem = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndOrdem"), QRectF(0, 40, kLargura, 14.0 * linhas.size()));
    ordem.setDataset(QStringLiteral("frpCampos"));
    // Two orders never start on the same page, which the page count per order depends on.
    ordem.setStartNewPage(true);
    double y = 0;
    int n = 0;
    // Memos are numbered by position, from memRotulo0 and detValor0. A line inserted in the middle
    // shifts the names of all the lines after it.
    for (const auto &[rotulo, valor] : linhas) {
        Texto(ordem, QStringLiteral("memRotulo%1").arg(n), 0, y, 160, rotulo, true);
        Texto(ordem, QStringLiteral("detValor%1").arg(n), 160, y, kLargura - 160, valor);
        y += 14;
        ++n;
    }
    return ordem;
}

}

TImpressaoOSVisualizacao::TImpressaoOSVisualizacao(QWidget *dono) : TImpressaoOSVisualizacaoBase(dono, QStringLiteral("ImpressaoOSVisualizacao"), false)
{
    setWindowTitle(QString::fromUtf8("Ordem de serviço: Impressão"));
    // The list has to be complete before LigarDataSets runs. A dataset missing from it would get
    // neither connection nor read-only lock.
    Consultas << &OrdemServico << &OrdemServicoIT << &Restricao << &MedidasDeControle;
    LigarDataSets(SqlPreventiva());
    // Services and restriction are details of the order, so they are read again for each order
    // printed.
    OrdemServicoIT.setSql(SqlDosServicos());
    OrdemServicoIT.setMasterSource(&dtsOrdemServico);
    Restricao.setSql(QString::fromUtf8(kSqlDaRestricao));
    Restricao.setMasterSource(&dtsOrdemServico);
    Relatorio.addDataset(QStringLiteral("frpOrdemServicoIT"), OrdemServicoIT);
    Relatorio.addDataset(QStringLiteral("frpRestricao"), Restricao);

    // Drops whatever pages the report already has, so the layout below is the only one until a
    // stored model takes its place.
    Relatorio.clearPages();
    report::Page &pagina = Relatorio.addPage();
    pagina.setPaper(report::paper::A4);
    // These 12 lines end at 208 and the services heading sits at a fixed 220. A thirteenth line
    // would end at 222 and run into it, so the fixed heights below would have to move as well.
    Cabecalho(pagina, QString::fromUtf8("ORDEM DE SERVIÇOS PREVENTIVOS OS Nº.: "),
              {{QStringLiteral("ABERTURA:"), Data("frpCampos", "DATASOLIC")},
               {QStringLiteral("EQUIPAMENTO:"), Campo("frpCampos", "EQUIPAMENTO") + QStringLiteral(" - ") + Campo("frpCampos", "Descrição")},
               {QStringLiteral("MODELO:"), Campo("frpCampos", "Modelo")
                                               + QStringLiteral("[IIF(%1 <> '', '   Ambiente: ' + %1, '')]").arg(Campo("frpCampos", "Ambiente"))},
               {QString::fromUtf8("HORÍMETRO DIÁRIO:"), Campo("frpCampos", "MEDIDOR")},
               {QStringLiteral("ACUMULADO:"), Campo("frpCampos", "Acumulado")},
               {QStringLiteral("FILIAL:"), Campo("frpCampos", "Filial") + QStringLiteral(" - ") + Campo("frpCampos", "DESCFIL")},
               {QStringLiteral("LOCAL:"), Campo("frpCampos", "Local") + QStringLiteral(" - ") + Campo("frpCampos", "Descloc")},
               {QStringLiteral("TIPO OS:"), QStringLiteral("Preventiva[IIF(%1 = 'Subconjunto', ' em subconjunto', '')]").arg(Campo("frpCampos", "SUBTIPO"))},
               {QStringLiteral("ABERTO POR:"), Campo("frpCampos", "login")},
               {QStringLiteral("OPERADOR FALHA:"), Campo("frpCampos", "Operador")},
               {QStringLiteral("ENCAM. PARA OFICINA:"), Campo("frpCampos", "Encaminhamento")},
               {QString::fromUtf8("Observações:"), Campo("frpCampos", "Observações")}});

    report::Band &cabServicos = pagina.addBand(report::BandType::DetailHeader, QStringLiteral("bndCabServicos"), QRectF(0, 220, kLargura, 14));
    cabServicos.setDataBand(QStringLiteral("bndServicos"));
    // Each pair is the column's left edge and its heading. The third heading changes with the
    // order's SUBTIPO, while its value column already falls back from the subassembly's code to
    // the compartment's description.
    const QList<QPair<double, QString>> colunas{{0, QStringLiteral("COD. SERV.")},
                                                {60, QString::fromUtf8("DESCRIÇÃO DO SERVIÇO")},
                                                {230, QStringLiteral("[IIF(%1 = 'Subconjunto', 'SUBCONJUNTO', 'COMPARTIMENTO')]").arg(Campo("frpCampos", "SUBTIPO"))},
                                                {330, QStringLiteral("HORAS")},
                                                {370, QStringLiteral("COD. MAT.")},
                                                {430, QStringLiteral("DESC. MATERIAL")},
                                                {550, QStringLiteral("QTDE")},
                                                {590, QStringLiteral("MARC.")},
                                                {640, QStringLiteral("DATA REALIZADO")},
                                                {690, QStringLiteral("H/KM REALIZADO")}};
    // A column reaches to the start of the next one: the second runs from 60 to 230 and is 170
    // wide. The last has no neighbour and reaches to kLargura, 740 - 690 = 50.
    for (int i = 0; i < colunas.size(); ++i) {
        const double fim = i + 1 < colunas.size() ? colunas.at(i + 1).first : kLargura;
        Texto(cabServicos, QStringLiteral("memColuna%1").arg(i), colunas.at(i).first, 0, fim - colunas.at(i).first, colunas.at(i).second, true);
    }
    report::Band &servicos = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndServicos"), QRectF(0, 238, kLargura, 14));
    servicos.setDataset(QStringLiteral("frpOrdemServicoIT"));
    // Must keep the order of colunas and never be longer, since the loop takes its positions from
    // there by index. The last two values are empty, so the date and meter columns print blank
    // under their headings.
    const QStringList valores{Campo("frpOrdemServicoIT", "CODSERVICO"), Campo("frpOrdemServicoIT", "Descrição Serviço"),
                              Campo("frpOrdemServicoIT", "Descrição Compartimento"), Campo("frpOrdemServicoIT", "HORAS"),
                              Campo("frpOrdemServicoIT", "CodigoTroca"), Campo("frpOrdemServicoIT", "ObsTroca"),
                              Campo("frpOrdemServicoIT", "qtde"), Campo("frpOrdemServicoIT", "ACUMINT"), QString(), QString()};
    for (int i = 0; i < valores.size(); ++i) {
        const double fim = i + 1 < colunas.size() ? colunas.at(i + 1).first : kLargura;
        Texto(servicos, QStringLiteral("detServico%1").arg(i), colunas.at(i).first, 0, fim - colunas.at(i).first, valores.at(i));
    }
    report::Band &detalhe = pagina.addBand(report::BandType::DetailFooter, QStringLiteral("bndDetalhamento"), QRectF(0, 256, kLargura, 30));
    detalhe.setDataBand(QStringLiteral("bndServicos"));
    Texto(detalhe, QStringLiteral("memDetalhamento"), 0, 0, kLargura, QString::fromUtf8("DETALHAMENTO DA ATIVIDADE"), true);
    Texto(detalhe, QStringLiteral("detDetalhamento"), 0, 14, kLargura, Campo("frpOrdemServicoIT", "Detalhamento"));

    // Not marked to print when empty, unlike the safety blocks, so it is tied to orders that have
    // a measurement service.
    report::Band &restricao = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndRestricao"), QRectF(0, 292, kLargura, 58));
    restricao.setDataset(QStringLiteral("frpRestricao"));
    Texto(restricao, QStringLiteral("memRestricao"), 0, 0, kLargura, QString::fromUtf8("SERVIÇO DE MEDIÇÃO DE RESTRIÇÃO"), true);
    Texto(restricao, QStringLiteral("memRestMax"), 0, 14, 160, QStringLiteral("REST. MAX. PERMT."), true);
    // The limit prints in both units from one field; both %1 places take the same expression. A
    // Limite_Sup of 612 reads "612 mmH2O ou 6 kPa".
    Texto(restricao, QStringLiteral("detRestMax"), 160, 14, 400,
          QStringLiteral("%1 mmH2O ou [MoedaRound(%1 / 102, 0)] kPa").arg(Campo("frpRestricao", "Limite_Sup")));
    Texto(restricao, QStringLiteral("memMedicaoAnterior"), 0, 28, 160, QString::fromUtf8("MEDIÇÃO ANTERIOR"), true);
    Texto(restricao, QStringLiteral("detMedicaoAnterior"), 160, 28, 200, Campo("frpRestricao", "Última medição"));
    Texto(restricao, QStringLiteral("memMedicaoEncontrada"), 0, 42, 300, QString::fromUtf8("MEDIÇÃO ENCONTRADA: __________"), true);
    Texto(restricao, QStringLiteral("memMedicaoFiltroNovo"), 300, 42, 300, QString::fromUtf8("MEDIÇÃO FILTRO NOVO: __________"), true);
    BlocosDeSeguranca(pagina, 356);
}

TImpressaoOSCorretivaVisualizacao::TImpressaoOSCorretivaVisualizacao(QWidget *dono)
    : TImpressaoOSVisualizacaoBase(dono, QStringLiteral("ImpressaoOSCorretivaVisualizacao"), true)
{
    setWindowTitle(QString::fromUtf8("Ordem de serviço corretiva: Impressão"));
    // Two datasets are enough here, because the order's row already contains the service.
    Consultas << &OrdemServico << &MedidasDeControle;
    LigarDataSets(SqlCorretiva());
    Relatorio.clearPages();
    report::Page &pagina = Relatorio.addPage();
    pagina.setPaper(report::paper::A4);
    report::Band &ordem = Cabecalho(
        pagina, QString::fromUtf8("ORDEM DE SERVIÇOS CORRETIVOS OS Nº.: "),
        {{QStringLiteral("ABERTURA:"), Data("frpCampos", "DATASOLIC")},
         {QStringLiteral("EQUIPAMENTO:"), Campo("frpCampos", "EQUIPAMENTO") + QStringLiteral(" - ") + Campo("frpCampos", "Descrição")},
         {QStringLiteral("MODELO:"), Campo("frpCampos", "Modelo")},
         {QString::fromUtf8("HORÍMETRO DIÁRIO:"), Campo("frpCampos", "MEDIDOR")},
         {QStringLiteral("ACUMULADO:"), Campo("frpCampos", "Acumulado")},
         {QStringLiteral("FILIAL:"), Campo("frpCampos", "Filial") + QStringLiteral(" - ") + Campo("frpCampos", "DESCFIL")},
         {QStringLiteral("LOCAL:"), Campo("frpCampos", "Local") + QStringLiteral(" - ") + Campo("frpCampos", "Descloc")},
         {QStringLiteral("SOLICITANTE:"), Campo("frpCampos", "Solicitante")},
         {QStringLiteral("OPERADOR:"), Campo("frpCampos", "Operador")},
         {QStringLiteral("URGENTE:"), Campo("frpCampos", "Urgencia")},
         {QStringLiteral("TIPO OS:"), Campo("frpCampos", "subtipo") + QStringLiteral(" ") + Campo("frpCampos", "Tipo")},
         {QStringLiteral("ABERTO POR:"), Campo("frpCampos", "login")},
         {QStringLiteral("ENCAM. PARA OFICINA:"), Campo("frpCampos", "Encaminhamento")},
         {QString::fromUtf8("GRUPO DE SERVIÇOS:"), Campo("frpCampos", "Grupo de serviço") + QStringLiteral(" - ") + Campo("frpCampos", "Descrição Grupo de serviço")},
         {QString::fromUtf8("SERVIÇO:"), Campo("frpCampos", "CODSERVICO") + QStringLiteral(" - ") + Campo("frpCampos", "Descrição Serviço")},
         {QStringLiteral("OBS:"), Campo("frpCampos", "SERVICO")},
         {QString::fromUtf8("DETALHAMENTO DA ATIVIDADE"), Campo("frpCampos", "Detalhamento")}});
    // The safety blocks start right under the header lines, whatever their number. With the 17
    // lines above, the height is 238 and the blocks begin at 278.
    BlocosDeSeguranca(pagina, 40 + ordem.bounds().height());
}

// With a code given, the form is tied to that order and its filter controls are locked. With an
// empty or blank code the operator types one or uses the filter. The code is trimmed once here, so
// a string of spaces counts as no code.
TImpressaoOSBase::TImpressaoOSBase(QWidget *dono, bool corretiva, const QString &codigo, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), Corretiva(corretiva), codigo_(codigo.trimmed())
{
    setObjectName(corretiva ? QStringLiteral("ImpressaoOSCorretiva") : QStringLiteral("ImpressaoOS"));
    setWindowTitle(corretiva ? QString::fromUtf8("Ordem de serviço corretiva: Impressão") : QString::fromUtf8("Ordem de serviço: Impressão"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // the fields the filter offers, under their own names
    Campos.setSql(QStringLiteral("select * from (select o.numos, o.codos, o.tipoos, o.equipamento, o.marcsolic, o.datasolic, v.local%1 "
                                 "from OSINTERNASM o left join EQUIPSM e on e.PREFIXO = o.EQUIPAMENTO "
                                 "left join [Veículo] v on v.[Veículo] = e.[Veículo]) t where 1 = 0")
                      .arg(corretiva ? QStringLiteral(", o.subtipo") : QString()));
    // The query asks for no rows (1 = 0); it is opened for the names and types of its columns.
    // Without ModuloDados it stays closed.
    if (ModuloDados)
        Campos.open();

    auto *codigoDaOS = new TEdicao(pgnOpcoes);
    codigoDaOS->OnMenuLookup.set([this](QObject *) { LocalizarOS(); });
    edtOS = codigoDaOS;
    edtOS->setObjectName(QStringLiteral("edtOS"));
    edtOS->setMaxLength(20);
    auto *rotuloOS = new QLabel(QString::fromUtf8("Ordem de Serviço"), pgnOpcoes);
    rotuloOS->setBuddy(edtOS);
    cbxStatus = new QComboBox(pgnOpcoes);
    cbxStatus->setObjectName(QStringLiteral("cbxStatus"));
    // The order of the items matters: the position is compared with Abertas and Fechadas when the
    // statement is built, and "Todas" adds no condition.
    cbxStatus->addItems({QStringLiteral("Todas"), QStringLiteral("Abertas"), QStringLiteral("Fechadas")});
    auto *rotuloStatus = new QLabel(QString::fromUtf8("Situação"), pgnOpcoes);
    rotuloStatus->setBuddy(cbxStatus);
    // The new rows go after those already in the grid. With another kind of layout the widgets are
    // created but not placed.
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        const int linha = grade->rowCount();
        grade->addWidget(rotuloOS, linha, 0);
        grade->addWidget(edtOS, linha + 1, 0);
        grade->addWidget(rotuloStatus, linha + 2, 0);
        grade->addWidget(cbxStatus, linha + 3, 0);
    }
    if (pnlCampos)
        pnlCampos->hide();
    Inicializar();
    // Done after Inicializar, so the given code has the last word on the state of these controls.
    if (!codigo_.isEmpty()) {
        btnFiltro->setEnabled(false);
        clbCampos->setEnabled(false);
        cbxIgnorarFiltro->setChecked(true);
        cbxIgnorarFiltro->setEnabled(false);
        // The box shows at most 20 characters, because setText cuts the text to the maximum
        // length. The run uses codigo_ and is not affected by that cut.
        edtOS->setText(codigo_);
        edtOS->setEnabled(false);
    }
}

// Opens the search for an order code. It limits the list by service type, 'C' or 'P', and the
// preventive search also asks for released orders.
void TImpressaoOSBase::LocalizarOS()
{
    // the orders this print prints, of the operator's places
    TListaRestricao locais;
    ObterRestricoesDoOperador(locais, troLocal);
    const TRestricaoSQL restricao = MontarRestricaoOperador(locais, QString(), QStringLiteral("Local.Local"), troLocal);
    TConsultaDoCodigo consulta;
    consulta.titulo = windowTitle() + QStringLiteral(": Localizar");
    consulta.comando = QString::fromUtf8("select o.CODOS as [Código], o.NUMOS as [Número], o.EQUIPAMENTO as Equipamento, v.Descrição as [Descrição], "
                                         "o.DATASOLIC as [Solicitação] from OSINTERNASM o left join EQUIPSM e on e.PREFIXO = o.EQUIPAMENTO "
                                         "left join Veículo v on v.Veículo = e.Veículo left join LOCAL Local on Local.Local = coalesce(o.Local, v.Local) "
                                         "where o.TIPOSV = :TipoSV")
                       + (Corretiva ? QString() : QStringLiteral(" and o.Liberada = 'S'"))
                       + (restricao.Condicao.isEmpty() ? QString() : QStringLiteral(" and ") + restricao.Condicao);
    // Names the result column by its alias in the select, so the two have to change together.
    consulta.campo = QString::fromUtf8("Código");
    consulta.parametros.insert(QStringLiteral("TipoSV"), Corretiva ? QStringLiteral("C") : QStringLiteral("P"));
    // The restriction's text refers to its values by parameter name, so they have to travel with
    // the condition.
    for (const auto &[nome, valor] : restricao.Parametros)
        consulta.parametros.insert(nome, valor);
    LocalizarCodigo(edtOS, consulta);
}

// Rewrites the order statement for one run and closes the dataset so that the new text applies at
// the next opening. It starts again from SqlDaOrdem, so conditions of an earlier run do not pile
// up. If the preview is not one of this family's classes, it returns without doing anything.
void TImpressaoOSBase::PrepararTelaDeVisualizacao()
{
    auto *tela = qobject_cast<TImpressaoOSVisualizacaoBase *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    // Set again on each run, so that a filter cannot narrow a print that was opened for one given
    // order.
    if (!codigo_.isEmpty())
        cbxIgnorarFiltro->setChecked(true);
    // The code is kept for PassarParametros. Both methods then agree on whether the parameter
    // exists, even if the box is edited in between. It is compared with CODOS as stored, not with
    // the grouped form on paper.
    codigoDaExecucao_ = codigo_.isEmpty() ? edtOS->text().trimmed() : codigo_;
    // Stops a run that has neither a code nor an active filter. The status is not looked at here,
    // so choosing "Abertas" alone still raises the error.
    if (codigoDaExecucao_.isEmpty() && TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked()).isEmpty())
        throw EErro(QString::fromUtf8(kSemCodigo));
    QString sql = tela->SqlDaOrdem;
    // the code travels as a value, never as statement text
    sql.replace(QStringLiteral("/*FiltroOS*/"), codigoDaExecucao_.isEmpty() ? QString() : QStringLiteral("and o.CODOS = :CodigoDaOS"));
    // The restriction is kept in members because its values are passed later, when the statement's
    // parameters are filled.
    ObterRestricoesDoOperador(locais_, troLocal);
    restricao_ = MontarRestricaoOperador(locais_, QString(), QStringLiteral("Local.Local"), troLocal);
    sql.replace(QStringLiteral("/*FiltroLocal*/"), restricao_.Condicao.isEmpty() ? QString() : QStringLiteral(" and ") + restricao_.Condicao);
    // Stays empty for "Todas", which simply removes the mark. The closed case tests for <> 'S', so
    // any answer other than 'S', except null, counts as closed.
    QString situacao;
    if (cbxStatus->currentIndex() == Abertas)
        situacao = QStringLiteral("and dbo.VerificaSeOSEstaAberta(o.NUMOS) = 'S'");
    else if (cbxStatus->currentIndex() == Fechadas)
        situacao = QStringLiteral("and dbo.VerificaSeOSEstaAberta(o.NUMOS) <> 'S'");
    sql.replace(QStringLiteral("/*FiltroStatus*/"), situacao);
    tela->OrdemServico.close();
    tela->OrdemServico.setSql(sql);
}

// Fills the parameters of the statement prepared just before. :CodigoDaOS exists only when a code
// was given, so the test mirrors the one that wrote it; the restriction's values follow from the
// stored restricao_.
void TImpressaoOSBase::PassarParametros()
{
    auto *tela = qobject_cast<TImpressaoOSVisualizacaoBase *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    if (!codigoDaExecucao_.isEmpty())
        tela->OrdemServico.paramByName(QStringLiteral("CodigoDaOS")).setValue(codigoDaExecucao_);
    PassarParametrosDaRestricao(tela->OrdemServico, restricao_);
}

TImpressaoOS::TImpressaoOS(QWidget *dono, const QString &codigo, std::unique_ptr<TSolicitante> solicitante)
    : TImpressaoOSBase(dono, false, codigo, std::move(solicitante))
{
}

// Has to return a descendant of TImpressaoOSVisualizacaoBase. With any other class the cast in the
// two preparing methods gives null and neither the conditions nor the values reach the statement.
TVisualizacaoDeRelatorio *TImpressaoOS::CriarTelaDeVisualizacao()
{
    return new TImpressaoOSVisualizacao(ui::mainWindow());
}

TImpressaoOSCorretiva::TImpressaoOSCorretiva(QWidget *dono, const QString &codigo, std::unique_ptr<TSolicitante> solicitante)
    : TImpressaoOSBase(dono, true, codigo, std::move(solicitante))
{
}

// Pairs the corrective form with the corrective layout; both pass true for Corretiva, and the two
// have to agree, as the form picks the search and the preview picks the statement.
TVisualizacaoDeRelatorio *TImpressaoOSCorretiva::CriarTelaDeVisualizacao()
{
    return new TImpressaoOSCorretivaVisualizacao(ui::mainWindow());
}

// Opens the form without a fixed code. The QString argument selects the overload with two
// parameters, so this does not call itself.
void AbrirImpressaoOS(std::unique_ptr<TSolicitante> solicitante)
{
    AbrirImpressaoOS(QString(), std::move(solicitante));
}

// The requester's ownership passes through to the form, and the caller's pointer is empty
// afterwards. The main window is given as the form's owner.
void AbrirImpressaoOS(const QString &codigo, std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TImpressaoOS(ui::mainWindow(), codigo, std::move(solicitante)));
}

void AbrirImpressaoOSCorretiva(std::unique_ptr<TSolicitante> solicitante)
{
    AbrirImpressaoOSCorretiva(QString(), std::move(solicitante));
}

// A code that is not blank locks the form to that corrective order; a blank one behaves like the
// version without a code.
void AbrirImpressaoOSCorretiva(const QString &codigo, std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TImpressaoOSCorretiva(ui::mainWindow(), codigo, std::move(solicitante)));
}
