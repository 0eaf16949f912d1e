#include "fleet/combustivel/relatorios/RelatoriosDeCombustivel.h"
#include "fleet/CodigoComLista.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace combustivel_relatorios {

namespace {

// Lubrication and internal fuelling items of the period per vehicle and compartment; the mode
// mark takes the replenishment condition of "Apenas consumo".
const char *const kConsumoMensal = R"sql(select * from (select Veiculo, Prefixo, [Descrição], Compartimento, [Descrição do compartimento],
 sum(QTDE) as Quantidade, max(Horas) as Horas, max(Acumulado) as Acumulado from (
select eq.Veículo as Veiculo, eq.Prefixo, eq.Descrição as [Descrição], coalesce(cm.Compartimento, '') as Compartimento,
 coalesce(cs.DESCRICAO, '') as [Descrição do compartimento], it.QTDE, coalesce(r.Rodado, 0) as Horas,
 coalesce(dbo.ObterAcumuladoVeiculoNaData(eq.Veículo, :DataFim), 0) as Acumulado
 from DOCREC d inner join DOCRECIT it on it.NUMINT = d.NUMINT
 inner join Equipamentos eq on eq.Veículo = d.Veículo
 inner join dbo.RodadoPorPeriodo(:DataIni, :DataFim) r on r.Veiculo = d.Veículo
 left outer join COMPARTMOD cm on cm.Id_COMPARTMOD = it.COMPARTIMENTO
 left outer join COMPARTSM cs on cs.CODIGO = cm.Compartimento
 where d.Tipo in ('Lubrificação interna', 'Abastecimento interno') and d.DATAEMI >= :DataIni and d.DATAEMI < :DataLimite /*modo*/) i
 group by Veiculo, Prefixo, [Descrição], Compartimento, [Descrição do compartimento]) t
/*WHERE*/)sql";

// Lubrication only, each quantity per unit of the meter run (by 1 without a run).
const char *const kConsumoMensalPorHora = R"sql(select * from (select Veiculo, Prefixo, [Descrição], Compartimento, [Descrição do compartimento],
 sum(QTDE) as Quantidade, max(Horas) as Horas, max(Acumulado) as Acumulado from (
select eq.Veículo as Veiculo, eq.Prefixo, eq.Descrição as [Descrição], coalesce(cm.Compartimento, '') as Compartimento,
 coalesce(cs.DESCRICAO, '') as [Descrição do compartimento],
 it.QTDE / (case when coalesce(r.Rodado, 0) = 0 then 1 else r.Rodado end) as QTDE, coalesce(r.Rodado, 0) as Horas,
 coalesce(dbo.ObterAcumuladoVeiculoNaData(eq.Veículo, :DataFim), 0) as Acumulado
 from DOCREC d inner join DOCRECIT it on it.NUMINT = d.NUMINT
 inner join Equipamentos eq on eq.Veículo = d.Veículo
 inner join dbo.RodadoPorPeriodo(:DataIni, :DataFim) r on r.Veiculo = d.Veículo
 left outer join COMPARTMOD cm on cm.Id_COMPARTMOD = it.COMPARTIMENTO
 left outer join COMPARTSM cs on cs.CODIGO = cm.Compartimento
 where d.Tipo = 'Lubrificação interna' and d.DATAEMI >= :DataIni and d.DATAEMI < :DataLimite /*modo*/) i
 group by Veiculo, Prefixo, [Descrição], Compartimento, [Descrição do compartimento]) t
/*WHERE*/)sql";

// Every compartment of the vehicle's model with a limit, its replenishments of the period
// against the meter run (by 1 without one).
const char *const kConsumoElevado = R"sql(select * from (select c.*, c.[Consumo apurado] - c.[Padrão consumo] as [Diferença],
 case when c.[Padrão consumo] = 0 then 0 else c.[Consumo apurado] / c.[Padrão consumo] * 100 end as [% Apuração] from (
select v.*, v.[Volume de consumo] / (case when v.[Horas Trabalhadas] = 0 then 1 else v.[Horas Trabalhadas] end) as [Consumo apurado] from (
select e.PREFIXO as Equipamento, vc.MODELO as Modelo, e.grupo as Grupo, l.FILIAL as Filial, cm.Compartimento, cm.LimiteDeConsumo as [Padrão consumo],
 coalesce((select sum(it.QTDE) from DOCREC d inner join DOCRECIT it on it.NUMINT = d.NUMINT
   where d.Veículo = vc.Veículo and it.COMPARTIMENTO = cm.Id_COMPARTMOD and d.DATAEMI >= :DataIni and d.DATAEMI < :DataLimite
   and coalesce(it.ModoDeLubrificação, 'R') = 'R'), 0) as [Volume de consumo],
 coalesce(dbo.ObterAcumuladoVeiculoNaData(vc.Veículo, :DataFim), 0) as Acumulado,
 coalesce(dbo.ObterAcumuladoVeiculoNaData(vc.Veículo, :DataFim), 0) - coalesce(dbo.ObterAcumuladoVeiculoNaData(vc.Veículo, :DataIni), 0) as [Horas Trabalhadas]
 from EQUIPSM e inner join Veículo vc on vc.Veículo = e.Veículo
 inner join COMPARTMOD cm on cm.Modelo = vc.MODELO
 left outer join LOCAL l on l.LOCAL = vc.Local
 where cm.LimiteDeConsumo is not null) v) c) t
/*WHERE*/)sql";

// In DOCRECIT, VALOR is used as a unit price, so the line's value is VALOR * QTDE; the DOCPAGCP
// queries take VALOR as the line's total and divide to get the unit price. Product, place and
// vehicle are left joins, so a line stays listed when one of them has no record.
const char *const kHistoricoInterno = R"sql(select * from (select d.DATAEMI as Dataemi, d.NUMINT as Numint, d.LOCAL as Local, l.DESCLOC as [Descrição do local],
 it.NUMREF as Numref, r.IDENT as Ident, it.QTDE as Qtde, it.VALOR as [Unitário], it.VALOR * it.QTDE as Valor, d.Odômetro as [Odômetro],
 d.Veículo as Veiculo, v.Descrição as [Descrição do veículo]
 from DOCREC d inner join DOCRECIT it on it.NUMINT = d.NUMINT
 left outer join REF r on r.NUMREF = it.NUMREF
 left outer join LOCAL l on l.LOCAL = d.LOCAL
 left outer join Veículo v on v.Veículo = d.Veículo
 where d.Tipo = 'Abastecimento interno') t
/*WHERE*/)sql";

// fuel lines only (a product not marked counts as fuel), of vehicles that exist
const char *const kHistoricoExterno = R"sql(select * from (select d.FORNECEDOR as Fornecedor, c.NOMECAD as NomeCad, c.Cidade, c.ESTADO as Estado, d.DATAEMI as DataEmi,
 v.Placa, d.NUMDOC as NumDoc, cp.QTDE as Qtde, cp.VALOR as Valor,
 case when cp.QTDE > 0 then cp.VALOR / cp.QTDE else 0 end as [Valor unitário]
 from DOCPAG d inner join DOCPAGCP cp on cp.NUMINT = d.NUMINT
 inner join Veículo v on v.Veículo = d.Veículo
 left outer join REF r on r.NUMREF = cp.NUMREF
 left outer join CADASTRO c on c.NUMCAD = d.FORNECEDOR
 where d.Tipo = 'Abastecimento externo' and coalesce(r.e_Combustivel, 'S') = 'S') t
/*WHERE*/)sql";

// One row per supplier and product, with a unit price weighted by quantity: 100 for 500.00 and 300
// for 1,800.00 give 2,300 / 400 = 5.75, not the 5.50 halfway between 5 and 6. A zero quantity
// gives 0 instead of a division error. Products must carry the fuel mark 'S' here, while the
// external history also accepts an empty mark.
const char *const kTotaisExternos = R"sql(select * from (select d.FORNECEDOR as Fornecedor, c.NOMECAD as NomeCad, cp.NUMREF as Numref, r.IDENT as Ident,
 sum(cp.QTDE) as Quantidade, sum(cp.VALOR) as Valor,
 case when sum(cp.QTDE) = 0 then 0 else sum(cp.VALOR) / sum(cp.QTDE) end as [Unitário]
 from DOCPAG d inner join DOCPAGCP cp on cp.NUMINT = d.NUMINT
 inner join REF r on r.NUMREF = cp.NUMREF
 left outer join CADASTRO c on c.NUMCAD = d.FORNECEDOR
 where d.Tipo = 'Abastecimento externo' and r.e_Combustivel = 'S'
 group by d.FORNECEDOR, c.NOMECAD, cp.NUMREF, r.IDENT) t
/*WHERE*/)sql";

// Both kinds of fuelling of the period with the vehicle's meter at the fuelling; the vehicle
// mark takes the chosen vehicle.
const char *const kPorVeiculo = R"sql(select * from (select d.DATAEMI as Dataemi, d.NUMINT as Numint, d.CodMotorista as Codmotorista, m.NOMECAD as Motorista,
 f.NOMECAD as [Nome do Fornecedor], cp.NUMREF as Numref, r.IDENT as Ident, cp.QTDE as Qtde, cp.VALOR as Valor,
 case when cp.QTDE = 0 then 0 else cp.VALOR / cp.QTDE end as [Unitário], d.Odômetro as [Odômetro], d.Veículo as Veiculo,
 v.Descrição as [Descrição do veículo], 'Abastecimento externo' as Tipo,
 coalesce(dbo.ObterAcumuladoVeiculoNaData(d.Veículo, coalesce(d.DATENT, d.DATAEMI)), 0) as Acumulado
 from DOCPAG d inner join DOCPAGCP cp on cp.NUMINT = d.NUMINT
 inner join REF r on r.NUMREF = cp.NUMREF
 left outer join CADASTRO m on m.NUMCAD = d.CodMotorista
 left outer join CADASTRO f on f.NUMCAD = d.FORNECEDOR
 left outer join Veículo v on v.Veículo = d.Veículo
 where d.Tipo = 'Abastecimento externo' and r.e_Combustivel = 'S' and d.DATAEMI >= :DataIni and d.DATAEMI < :DataLimite /*veiculo*/
union all
select d.DATAEMI, d.NUMINT, d.CodMotorista, m.NOMECAD, 'Abastecimento interno', it.NUMREF, r.IDENT, it.QTDE, it.VALOR * it.QTDE,
 it.VALOR, d.Odômetro, d.Veículo, v.Descrição, 'Abastecimento interno',
 coalesce(dbo.ObterAcumuladoVeiculoNaData(d.Veículo, coalesce(d.DATSAI, d.DATAEMI)), 0)
 from DOCREC d inner join DOCRECIT it on it.NUMINT = d.NUMINT
 left outer join REF r on r.NUMREF = it.NUMREF
 left outer join CADASTRO m on m.NUMCAD = d.CodMotorista
 left outer join Veículo v on v.Veículo = d.Veículo
 where d.Tipo = 'Abastecimento interno' and d.DATAEMI >= :DataIni and d.DATAEMI < :DataLimite /*veiculo*/) t
/*WHERE*/)sql";

// The two halves of the union match by position, so a column added to one needs its counterpart at
// the same place in the other. The external half divides the line's total to get the unit price
// and the internal half multiplies the unit price to get the total. There are no date parameters
// here: a period has to come from the typed filter at the WHERE mark.
const char *const kPorMotorista = R"sql(select * from (select d.DATAEMI as Dataemi, d.NUMINT as Numint, d.CodMotorista as Codmotorista, m.NOMECAD as Motorista,
 cp.NUMREF as Numref, r.IDENT as Ident, cp.QTDE as Qtde, cp.VALOR as Valor,
 case when cp.QTDE = 0 then 0 else cp.VALOR / cp.QTDE end as [Unitário], d.Odômetro as [Odômetro], d.Veículo as Veiculo,
 v.Descrição as [Descrição do veículo], 'Abastecimento externo' as Tipo
 from DOCPAG d inner join DOCPAGCP cp on cp.NUMINT = d.NUMINT
 inner join REF r on r.NUMREF = cp.NUMREF
 left outer join CADASTRO m on m.NUMCAD = d.CodMotorista
 left outer join Veículo v on v.Veículo = d.Veículo
 where d.Tipo = 'Abastecimento externo' and r.e_Combustivel = 'S'
union all
select d.DATAEMI, d.NUMINT, d.CodMotorista, m.NOMECAD, it.NUMREF, r.IDENT, it.QTDE, it.VALOR * it.QTDE, it.VALOR, d.Odômetro, d.Veículo,
 v.Descrição, 'Abastecimento interno'
 from DOCREC d inner join DOCRECIT it on it.NUMINT = d.NUMINT
 left outer join REF r on r.NUMREF = it.NUMREF
 left outer join CADASTRO m on m.NUMCAD = d.CodMotorista
 left outer join Veículo v on v.Veículo = d.Veículo
 where d.Tipo = 'Abastecimento interno') t
/*WHERE*/)sql";

// what the tank truck serves at a place: its equipment, their compartments and products
const char *const kComboio = R"sql(select * from (select a.Local, a.Descloc, a.Prefixo, a.[Descrição Equipamento], a.Compartimento, a.[Descrição],
 a.Numref, a.Ident from dbo.AbastecimentoComboio a where a.Local = :Local) t
/*WHERE*/)sql";

// the fuellings linked to a transport document's trip, per trip and vehicle
const char *const kMediaDeConsumoPorViagem = R"sql(select * from (select f.Veiculo, v.Placa, v.Descrição as [Descrição do veículo], t.NUMINT as Numint,
 t.CODDOC as Coddoc, t.NUMDOC as Numdoc, t.SERDOC as Serdoc,
 cast(ltrim(rtrim(coalesce(t.CODDOC, '') + ' ' + coalesce(cast(t.NUMDOC as varchar(20)), '') + ' ' + coalesce(t.SERDOC, ''))) as varchar(40)) as Documento,
 t.DATAEMI as Dataemi, t.CLIENTE as Cliente, c.NOMECAD as [Nome do cliente],
 t.LOCCOLETA as Loccoleta, t.LOCENTREGA as Locentrega, dv.InicioJornada, dv.ChegadaCanteiro, dv.SaidaCanteiro, dv.FimJornada,
 dv.ObsMotorista, dv.ValorAlmoco, dv.ValorJantar, dv.ValorPernoite, sum(f.Qtde) as Quantidade,
 coalesce(dv.KmFinal, 0) - coalesce(dv.KmInicial, 0) as KM,
 case when sum(f.Qtde) = 0 then 0 else (coalesce(dv.KmFinal, 0) - coalesce(dv.KmInicial, 0)) / sum(f.Qtde) end as [Média]
 from (select d.VinculoCTR, d.Veículo as Veiculo, it.QTDE as Qtde from DOCREC d inner join DOCRECIT it on it.NUMINT = d.NUMINT
   where d.Tipo = 'Abastecimento interno' and d.VinculoCTR is not null
  union all
  select d.VinculoCTR, d.Veículo, cp.QTDE from DOCPAG d inner join DOCPAGCP cp on cp.NUMINT = d.NUMINT
   inner join REF r on r.NUMREF = cp.NUMREF
   where d.Tipo = 'Abastecimento externo' and r.e_Combustivel = 'S' and d.VinculoCTR is not null) f
 inner join DOCREC t on t.NUMINT = f.VinculoCTR
 inner join DocViagens dv on dv.Chave_Docrec = t.NUMINT
 left outer join Veículo v on v.Veículo = f.Veiculo
 left outer join CADASTRO c on c.NUMCAD = t.CLIENTE
 group by f.Veiculo, v.Placa, v.Descrição, t.NUMINT, t.CODDOC, t.NUMDOC, t.SERDOC, t.DATAEMI, t.CLIENTE, c.NOMECAD, t.LOCCOLETA,
  t.LOCENTREGA, dv.InicioJornada, dv.ChegadaCanteiro, dv.SaidaCanteiro, dv.FimJornada, dv.ObsMotorista, dv.ValorAlmoco, dv.ValorJantar,
  dv.ValorPernoite, dv.KmInicial, dv.KmFinal) t
/*WHERE*/)sql";

// the trips started in the period, with the trip parameters' hours
const char *const kControleDeViagens = R"sql(select * from (select t.NUMINT as Numint, t.NUMDOC as [Número], t.DATAEMI as Dataemi, t.PLACA as Placa,
 t.PrevisaoChegada, t.LOCENTREGA as Destino, t.CodMotorista as Codmotorista, m.NOMECAD as Motorista, dv.InicioJornada, dv.ChegadaCanteiro,
 dv.SaidaCanteiro, dv.FimJornada, dv.KmInicial, dv.KmFinal, t.CLIENTE as Cliente, c.NOMECAD as [Nome do cliente], t.PESOLIQ as Peso,
 dv.ObsMotorista as [Observação], coalesce(dv.ValorAlmoco, 0) as ValorAlmoco, coalesce(dv.ValorJantar, 0) as ValorJantar,
 coalesce(dv.ValorPernoite, 0) as ValorPernoite, coalesce(dv.KmFinal, 0) - coalesce(dv.KmInicial, 0) as [Km rodado],
 p.AlmoçoInicioJornada as [Almoço início], p.AlmoçoFinalJornada as [Almoço fim], p.JantarInicioJornada as [Jantar início],
 p.JantarFinalJornada as [Jantar fim], p.PernoiteInicioJornada as [Pernoite início], p.PernoiteFinalJornada as [Pernoite fim],
 /*distancia*/ as Distancia, /*distancia*/ - (coalesce(dv.KmFinal, 0) - coalesce(dv.KmInicial, 0)) as [Diferença]
 from DOCREC t inner join DocViagens dv on dv.Chave_Docrec = t.NUMINT
 left outer join CADASTRO m on m.NUMCAD = t.CodMotorista
 left outer join CADASTRO c on c.NUMCAD = t.CLIENTE
 left outer join PARTS p on 1 = 1
 where dv.InicioJornada >= :DataIni and dv.InicioJornada < :DataLimite) t
/*WHERE*/)sql";

// every fuel product with its stock rows; the place only when it is a fuelling place; the values
// in the auxiliary unit by its factor (1 without one)
#define TESSELA_FATOR "(case when :UnidadeAuxiliar = 'S' then coalesce(r.FATUNIAUX, 1) else 1 end)"
// Prices are divided by the factor and quantities multiplied by it, so their product stays the
// same: with a factor of 2, 100 at 6.00 becomes 200 at 3.00, both worth 600.00. The fuelling
// condition sits in the join to LOCAL and not in the where, which is why a stock row of another
// place stays in the list with an empty place.
const char *const kValorEstoqueCombustivel = "select * from (select r.Numref, r.Codref, r.Ident, r.TipRef,\n"
 " case when :UnidadeAuxiliar = 'S' and coalesce(r.UNIAUX, '') <> '' then r.UNIAUX else r.Unidade end as Unidade,\n"
 " (select max(u.datent) from UltimaEntrada u where u.NUMREF = r.Numref) as Datent,\n"
 " (select max(x.datsai) from UltimaSaida x where x.NUMREF = r.Numref) as Datsai,\n"
 " l.LOCAL as Local, l.DESCLOC as Descloc, e.ESTINST as Estinst, r.PRECOCUSTO as Precocusto, r.DATACUSTO as Datacusto,\n"
 " r.CUSTOLIQ as Custoliq, r.VALTABEXT as Valtabext, r.Valorserv, r.FATUNIAUX as Fatuniaux,\n"
 " (select max(x.valor) from UltimaSaida x where x.NUMREF = r.Numref) / " TESSELA_FATOR " as [Última Venda],\n"
 " (select max(u.valor) from UltimaEntrada u where u.NUMREF = r.Numref) / " TESSELA_FATOR " as [Último Custo],\n"
 " dbo.FBuscarCustoMedioInicialNaFilial(l.FILIAL, r.Numref, :DataSeguinte, null, null, null) / " TESSELA_FATOR " as [Custo Médio],\n"
 " dbo.FBuscarEstoqueInicialNoLocal(l.LOCAL, r.Numref, :DataSeguinte) * " TESSELA_FATOR " as Estoque,\n"
 " el.Estmin * " TESSELA_FATOR " as Estmin, el.RESSUP * " TESSELA_FATOR " as Ressup, el.ESTMAX * " TESSELA_FATOR " as Estmax\n"
 " from REF r inner join ESTOQUE e on e.NUMREF = r.Numref\n"
 " left outer join LOCAL l on l.LOCAL = e.LOCAL and l.Abastecimento = 'S'\n"
 " left outer join Estloc el on el.LOCAL = l.LOCAL and el.NUMREF = r.Numref\n"
 " where r.Tipo = 'G' and r.e_Combustivel = 'S') t\n"
 "/*WHERE*/";
#undef TESSELA_FATOR

// the daily sheet: internal documents, external fuellings and the meter's readings of the period
const char *const kConsumoDiario = R"sql(select * from (select eq.Veículo as Veiculo, eq.Prefixo, eq.Descrição as [Descrição],
 case eq.UnidadeMedidor when 'H' then 'horas' when 'K' then 'km' when 'D' then 'dias' else '' end as Unidade,
 coalesce(r.Rodado, 0) as Rodado, r.Dias, r.Media, d.NUMINT as Numint, d.DATAEMI as Data, d.Odômetro as [Odômetro], rm.Acumulado,
 coalesce(cm.Compartimento, '') as Compartimento, coalesce(cs.DESCRICAO, 'Evoluções') as [Descrição do compartimento],
 coalesce(it.QTDE, 0) as Quantidade, coalesce(it.ModoDeLubrificação, 'Leitura') as Modo
 from DOCREC d left outer join DOCRECIT it on it.NUMINT = d.NUMINT
 inner join Equipamentos eq on eq.Veículo = d.Veículo
 inner join dbo.RodadoPorPeriodo(:DataIni, :DataFim) r on r.Veiculo = d.Veículo
 left outer join RegMarcV rm on rm.Tabela = 'DOCREC' and rm.Id_Tabela = d.NUMINT
 left outer join COMPARTMOD cm on cm.Id_COMPARTMOD = it.COMPARTIMENTO
 left outer join COMPARTSM cs on cs.CODIGO = cm.Compartimento
 where d.Tipo in ('Lubrificação interna', 'Abastecimento interno') and d.DATAEMI >= :DataIni and d.DATAEMI < :DataLimite /*modo*/ /*equipamento*/
  /*equipamentos*/ /*compartimento*/
union all
select eq.Veículo, eq.Prefixo, eq.Descrição,
 case eq.UnidadeMedidor when 'H' then 'horas' when 'K' then 'km' when 'D' then 'dias' else '' end,
 coalesce(r.Rodado, 0), r.Dias, r.Media, d.NUMINT, d.DATAEMI, d.Odômetro, rm.Acumulado, '', 'Abastecimento externo', cp.QTDE, 'Abast.'
 from DOCPAG d inner join DOCPAGCP cp on cp.NUMINT = d.NUMINT
 inner join REF rf on rf.NUMREF = cp.NUMREF
 inner join Equipamentos eq on eq.Veículo = d.Veículo
 inner join dbo.RodadoPorPeriodo(:DataIni, :DataFim) r on r.Veiculo = d.Veículo
 left outer join RegMarcV rm on rm.Tabela = 'DOCPAG' and rm.Id_Tabela = d.NUMINT
 where d.Tipo = 'Abastecimento externo' and rf.e_Combustivel = 'S' and d.DATAEMI >= :DataIni and d.DATAEMI < :DataLimite /*equipamento*/
  /*equipamentos*/
  and (exists (select 1 from DOCREC x left outer join DOCRECIT xi on xi.NUMINT = x.NUMINT left outer join COMPARTMOD cm on cm.Id_COMPARTMOD = xi.COMPARTIMENTO
               where x.Veículo = d.Veículo and x.Tipo in ('Lubrificação interna', 'Abastecimento interno')
               and x.DATAEMI >= :DataIni and x.DATAEMI < :DataLimite /*compartimento*/)
       or exists (select 1 from RegMarcV x where x.Veículo = d.Veículo and lower(x.Tabela) in ('pneuhis', 'regmarcv', 'trocamarcador', 'itosinternasm')
                  and x.Data >= :DataIni and x.Data < :DataLimite))
union all
select distinct eq.Veículo, eq.Prefixo, eq.Descrição,
 case eq.UnidadeMedidor when 'H' then 'horas' when 'K' then 'km' when 'D' then 'dias' else '' end,
 coalesce(r.Rodado, 0), r.Dias, r.Media, cast(null as int), m.Data, m.Medidor, m.Acumulado, '', 'Evoluções', 0,
 case lower(m.Tabela) when 'pneuhis' then 'Pneu' when 'trocamarcador' then 'Troca med.' when 'itosinternasm' then 'OS' else 'Leitura' end
 from RegMarcV m
 inner join Equipamentos eq on eq.Veículo = m.Veículo
 inner join dbo.RodadoPorPeriodo(:DataIni, :DataFim) r on r.Veiculo = m.Veículo
 where lower(m.Tabela) in ('pneuhis', 'regmarcv', 'trocamarcador', 'itosinternasm') and m.Data >= :DataIni and m.Data < :DataLimite /*equipamento*/
  /*equipamentos*/) t
/*WHERE*/)sql";

// the daily sheet of the lubrications and fuellings only: internal documents with items
const char *const kConsumoDiarioDasLubrificacoes = R"sql(select * from (select eq.Veículo as Veiculo, eq.Prefixo, eq.Descrição as [Descrição],
 case eq.UnidadeMedidor when 'H' then 'horas' when 'K' then 'km' when 'D' then 'dias' else '' end as Unidade,
 coalesce(r.Rodado, 0) as Rodado, r.Dias, r.Media, d.NUMINT as Numint, d.DATAEMI as Data, d.Odômetro as [Odômetro], rm.Acumulado,
 coalesce(cm.Compartimento, '') as Compartimento, coalesce(cs.DESCRICAO, 'Evoluções') as [Descrição do compartimento],
 coalesce(it.QTDE, 0) as Quantidade, coalesce(it.ModoDeLubrificação, 'Leitura') as Modo
 from DOCREC d inner join DOCRECIT it on it.NUMINT = d.NUMINT
 inner join Equipamentos eq on eq.Veículo = d.Veículo
 inner join dbo.RodadoPorPeriodo(:DataIni, :DataFim) r on r.Veiculo = d.Veículo
 left outer join RegMarcV rm on rm.Tabela = 'DOCREC' and rm.Id_Tabela = d.NUMINT
 left outer join COMPARTMOD cm on cm.Id_COMPARTMOD = it.COMPARTIMENTO
 left outer join COMPARTSM cs on cs.CODIGO = cm.Compartimento
 where d.Tipo in ('Lubrificação interna', 'Abastecimento interno') and d.DATAEMI >= :DataIni and d.DATAEMI < :DataLimite /*modo*/ /*equipamento*/
  /*equipamentos*/ /*compartimento*/) t
/*WHERE*/)sql";

// The daily sheet's equipment as the typed filter sees it: its register and its place's branch.
// The filter chooses the equipment listed, over these tables' names.
const char *const kEquipamentosDoConsumoDiario = R"sql(select * from (select Equipamentos.Prefixo as Prefixo, Equipamentos.Descrição as [Descrição],
 Equipamentos.Modelo as Modelo, Equipamentos.grupo as Grupo, Equipamentos.Local as Local, LOCAL.FILIAL as Filial
 from Equipamentos left outer join LOCAL on LOCAL.LOCAL = Equipamentos.Local) t
/*WHERE*/)sql";

const char *const kSelecaoDosEquipamentos = "and eq.Veículo in (select Equipamentos.Veículo from Equipamentos "
                                            "left outer join LOCAL on LOCAL.LOCAL = Equipamentos.Local where %1)";

// the daily sheet's averages: per equipment and compartment, the replenishments of its internal
// lubrications in the period over the run (by 1 without one)
const char *const kMediasDeReposicao = R"sql(select d.Veículo as Veiculo, cm.Compartimento, cs.DESCRICAO as [Descrição], sum(it.QTDE) as Qtde,
 sum(it.QTDE) / (case when coalesce(max(r.Rodado), 0) = 0 then 1 else max(r.Rodado) end) as [Média]
 from DOCREC d inner join DOCRECIT it on it.NUMINT = d.NUMINT
 inner join Equipamentos eq on eq.Veículo = d.Veículo
 inner join COMPARTMOD cm on cm.Id_COMPARTMOD = it.COMPARTIMENTO
 left outer join COMPARTSM cs on cs.CODIGO = cm.Compartimento
 left outer join dbo.RodadoPorPeriodo(:DataIni, :DataFim) r on r.Veiculo = d.Veículo
 where d.Tipo = 'Lubrificação interna' and d.DATAEMI >= :DataIni and d.DATAEMI < :DataLimite and it.ModoDeLubrificação = 'R' /*modo*/ /*equipamento*/ /*compartimento*/
 group by d.Veículo, cm.Compartimento, cs.DESCRICAO
 having sum(it.QTDE) > 0
 order by d.Veículo, cm.Compartimento)sql";

// the monthly cross tables' lines; their columns are the compartments
const std::vector<TColunaDoRelatorio> kColunasDoConsumo{
    {"Prefixo", "Prefixo", "Prefixo", 0, 48, false, false},
    {"Descricao", "Descrição", "Descrição", 50, 104, false, false},
    {"Acumulado", "Acumulado", "Acumulado", 156, 56, true, false},
    {"Horas", "Horas", "Horas", 214, 46, true, false}};

// One entry per report, read by both the form and the preview. A group band opens when its field
// changes from one row to the next, so the order text decides how the groups come out: high
// consumption sorts by branch and group before the model, and a model can therefore open again
// under another branch. The columns' positions and widths share a page 540 wide; the cross tables
// stop earlier, at 260 and 212, and leave the rest to the compartments.
const TDescricaoDoMembro kMembros[] = {
    {Membro::ConsumoMensal, "RelatorioConsumoMensal", "Relatório de Lubrificação", kConsumoMensal, "order by Prefixo, Compartimento", true, true,
     false, nullptr, kColunasDoConsumo},
    {Membro::ConsumoMensalPorHora, "RelatorioConsumoMensalPorHora", "Relatório de Lubrificação Por Hora", kConsumoMensalPorHora,
     "order by Veiculo, Compartimento", true, true, false, nullptr, kColunasDoConsumo},
    {Membro::ConsumoElevado, "RelatorioConsumoElevado", "Relatório de Consumo Elevado", kConsumoElevado,
     "order by Filial, Grupo, Modelo, Equipamento, Compartimento", true, false, false, "Modelo",
     {{"Equipamento", "Equipamento", "Equipamento", 0, 56, false, false},
      {"Modelo", "Modelo", "Modelo", 58, 44, false, false},
      {"Horas", "Horas Trabalhadas", "Horas Trabalhadas", 104, 50, true, false},
      {"Compartimento", "Compartimento", "Compartimento", 156, 50, false, false},
      {"Consumo", "Consumo apurado", "Consumo apurado", 208, 54, true, false, false, 3},
      {"Padrao", "Padrão consumo", "Padrão consumo", 264, 50, true, false, false, 3},
      {"Diferenca", "Diferença", "Diferença", 316, 50, true, false, false, 3},
      {"Apuracao", "% Apuração", "% Apuração", 368, 50, true, false, false, 3},
      {"Volume", "Volume de consumo", "Volume de consumo", 420, 58, true, false},
      {"Acumulado", "Acumulado", "Acumulado", 480, 60, true, false}}},
    {Membro::HistoricoInterno, "HistoricoDeAbastecimentosInternos", "Histórico de abastecimentos internos", kHistoricoInterno,
     "order by Dataemi, Veiculo", false, false, false, nullptr,
     {{"Produto", "Produto", "Numref", 0, 40, false, false},
      {"Ident", "Identificação", "Ident", 42, 120, false, false},
      {"Qtde", "Quantidade", "Qtde", 164, 60, true, true},
      {"Valor", "Valor", "Valor", 226, 64, true, true},
      {"Unitario", "Unitário", "Unitário", 292, 56, true, true, true},
      {"Odometro", "Odômetro", "Odômetro", 350, 56, true, false},
      {"Data", "Data", "Dataemi", 408, 56, false, false},
      {"Veiculo", "Veículo", "Descrição do veículo", 466, 74, false, false}}},
    {Membro::HistoricoExterno, "RelatorioHistoricoAbastecimentoExterno", "Relatório: Histórico de Abastecimento Externo", kHistoricoExterno,
     "order by DataEmi, Fornecedor, Placa", false, false, false, nullptr,
     {{"Fornecedor", "Fornecedor", "NomeCad", 0, 140, false, false},
      {"Cidade", "Cidade", "Cidade", 142, 80, false, false},
      {"Data", "Data", "DataEmi", 224, 56, false, false},
      {"Placa", "Placa", "Placa", 282, 50, false, false},
      {"NumDoc", "Documento", "NumDoc", 334, 50, false, false},
      {"Qtde", "Quantidade", "Qtde", 386, 50, true, true},
      {"Valor", "Valor", "Valor", 438, 54, true, true},
      {"Unitario", "Valor unitário", "Valor unitário", 494, 46, true, false}}},
    {Membro::TotaisExternos, "TotaisDeAbastecimentosExternos", "Totais de abastecimentos externos", kTotaisExternos,
     "order by Fornecedor, Numref", false, false, false, "Fornecedor",
     {{"Fornecedor", "Fornecedor", "NomeCad", 0, 150, false, false},
      {"Produto", "Produto", "Numref", 152, 40, false, false},
      {"Ident", "Identificação", "Ident", 194, 150, false, false},
      {"Quantidade", "Quantidade", "Quantidade", 346, 64, true, true},
      {"Valor", "Valor", "Valor", 412, 64, true, true},
      {"Unitario", "Unitário", "Unitário", 478, 62, true, true, true}}},
    {Membro::PorVeiculo, "AbastecimentosPorVeiculo", "Abastecimentos por Veículo", kPorVeiculo, "order by Veiculo, Dataemi, Odômetro", true, false,
     true, "Veiculo",
     {{"Motorista", "Motorista", "Motorista", 0, 70, false, false},
      {"Qtde", "Quantidade", "Qtde", 72, 48, true, true},
      {"Valor", "Valor", "Valor", 122, 52, true, true},
      {"Unitario", "Unitário", "Unitário", 176, 40, true, true, true, 3},
      {"Odometro", "Odômetro", "Odômetro", 218, 48, true, false},
      {"Data", "Data", "Dataemi", 268, 52, false, false},
      {"Fornecedor", "Fornecedor", "Nome do Fornecedor", 322, 110, false, false, false, 2, true},
      {"Distancia", "Distância", "Distância", 434, 52, true, false},
      {"Media", "Média", "Média", 488, 52, true, false}}},
    {Membro::PorMotorista, "AbastecimentosPorMotorista", "Abastecimentos por motorista", kPorMotorista, "order by coalesce(Codmotorista, 0), Veiculo, Dataemi",
     false, false, false, "Codmotorista",
     {{"Veiculo", "Veículo", "Descrição do veículo", 0, 80, false, false},
      {"Produto", "Produto", "Numref", 82, 36, false, false},
      {"Ident", "Identificação", "Ident", 120, 90, false, false},
      {"Qtde", "Quantidade", "Qtde", 212, 50, true, true},
      {"Valor", "Valor", "Valor", 264, 56, true, true},
      {"Unitario", "Unitário", "Unitário", 322, 44, true, true, true},
      {"Odometro", "Odômetro", "Odômetro", 368, 50, true, false},
      {"Data", "Data", "Dataemi", 420, 52, false, false},
      {"Tipo", "Tipo", "Tipo", 474, 66, false, false}}},
    {Membro::Comboio, "RelatorioAbastecimentoComboio", "Relatório Abastecimento Comboio", kComboio, "order by Local, Prefixo, Compartimento",
     false, false, false, "Local",
     {{"Prefixo", "Equipamento", "Prefixo", 0, 60, false, false},
      {"Equipamento", "", "Descrição Equipamento", 62, 140, false, false},
      {"Compartimento", "Compartimento", "Compartimento", 204, 60, false, false},
      {"DescricaoCompartimento", "", "Descrição", 266, 100, false, false},
      {"Produto", "Produto", "Numref", 368, 40, false, false},
      {"Ident", "Identificação", "Ident", 410, 130, false, false}},
     true},
    {Membro::MediaDeConsumoPorViagem, "RelatorioMediaDeConsumoPorViagem", "Média de Consumo Por Viagem", kMediaDeConsumoPorViagem,
     "order by Veiculo, InicioJornada", false, false, false, "Veiculo",
     // the trip's line: "Nº Int: " number - document
     {{"Numint", "Documento", "Numint", 0, 92, false, false},
      {"Inicio", "Início", "InicioJornada", 94, 56, false, false},
      {"Fim", "Fim", "FimJornada", 152, 56, false, false},
      {"KM", "Km Rodado", "KM", 210, 56, true, true},
      {"Quantidade", "Abastecimento", "Quantidade", 268, 60, true, true},
      {"Media", "Média", "Média", 330, 50, true, true, true},
      {"Coleta", "Coleta", "Loccoleta", 382, 78, false, false},
      {"Entrega", "Entrega", "Locentrega", 462, 78, false, false}}},
    {Membro::ControleDeViagens, "RelatorioDeControleDeViagens", "Relatório de Controle de Viagens", kControleDeViagens,
     "order by InicioJornada, Numint", true, false, false, nullptr,
     {{"Numero", "Número", "Número", 0, 36, false, false},
      {"Placa", "Placa", "Placa", 38, 40, false, false},
      {"Motorista", "Motorista", "Motorista", 80, 54, false, false},
      {"Inicio", "Início", "InicioJornada", 136, 46, false, false},
      {"Fim", "Fim", "FimJornada", 184, 46, false, false},
      {"Diarias", "Diárias", "Diarias", 232, 26, false, false},
      {"Almoco", "Almoço", "Almoço", 260, 26, false, false},
      {"Jantar", "Jantar", "Jantar", 288, 26, false, false},
      {"Pernoite", "Pernoite", "Pernoite", 316, 28, false, false},
      {"Toco", "Toco", "Toco", 346, 22, false, false},
      {"Refeicoes", "Refeições", "Valor das refeições", 370, 44, true, true},
      {"KmRodado", "Km rodado", "Km rodado", 416, 40, true, true},
      {"Distancia", "Distância", "Distancia", 458, 40, true, true},
      {"Diferenca", "Diferença", "Diferença", 500, 40, true, true}}},
    {Membro::ValorEstoqueCombustivel, "RelValorEstoqueCombustivel", "Estoque de combustível", kValorEstoqueCombustivel,
     "order by Numref, coalesce(Local, '')", false, false, false, "Numref",
     {{"Unidade", "Unidade", "Unidade", 0, 36, false, false},
      {"Datent", "Última entrada", "Datent", 38, 56, false, false},
      {"Local", "Local", "Local", 96, 30, false, false},
      {"Descloc", "", "Descloc", 128, 120, false, false},
      {"Estoque", "Estoque", "Estoque", 250, 70, true, true},
      {"UltimoCusto", "Último Custo", "Último Custo", 322, 70, true, true},
      {"CustoMedio", "Custo Médio", "Custo Médio", 394, 70, true, true},
      {"Estmin", "Estoque mínimo", "Estmin", 466, 74, true, true}},
     false, true},
    {Membro::ConsumoDiario, "RelatorioConsumoDiario", "Relatório de Lubrificação Diária", kConsumoDiario, "order by Veiculo, Data, Modo",
     true, false, false, "Veiculo",
     // the sheet's lines per equipment; its columns are the equipment's compartments
     {{"Data", "Data", "Data", 0, 50, false, false},
      {"Odometro", "Odômetro", "Odômetro", 52, 52, true, false},
      {"Acumulado", "Acumulado", "Acumulado", 106, 56, true, false},
      {"Modo", "Modo", "Modo", 164, 48, false, false}},
     false, false, kConsumoDiarioDasLubrificacoes},
};

// The name under which the report finds its rows. Campo writes the same name inside its literal,
// so the two have to change together.
const QString kCampo = QStringLiteral("frpCampos");

// Gives the report expression for a field, such as [frpCampos."Veiculo"]. The name is read as
// UTF-8, which lets accented names like "Odômetro" reach the dataset unchanged.
QString Campo(const char *nome)
{
    return QStringLiteral("[frpCampos.\"%1\"]").arg(QString::fromUtf8(nome));
}

// The route's distance is a field the installation adds to the transport document's extra
// data; without it every trip reads 0.
QString ComDistancia(QString sql)
{
    // Text without the mark goes back untouched, which spares the other reports a look at the
    // database catalogue.
    if (!sql.contains(QStringLiteral("/*distancia*/")))
        return sql;
    // Stays false without a data module, and the distance is then the constant 0. The column's
    // name is compared without regard to case.
    bool existe = false;
    if (ModuloDados)
        for (const db::ColumnInfo &c : db::Catalog(ModuloDados->Empresa).columns(QStringLiteral("DOCRECConTrpX")))
            existe = existe || c.name.compare(QStringLiteral("Distancia"), Qt::CaseInsensitive) == 0;
    // The mark stands twice in the trip query, as the distance and inside the difference, and both
    // are replaced by the same expression. The max gives a single value even if a document has
    // several extra rows, and coalesce turns a missing one into 0.
    return sql.replace(QStringLiteral("/*distancia*/"),
                       existe ? QStringLiteral("coalesce((select max(x.Distancia) from DOCRECConTrpX x where x.NUMINTX = t.NUMINT), 0)") : QStringLiteral("0"));
}

// Removes the marks that nobody replaced, leaving the query without those optional conditions.
QString SemMarcas(QString sql)
{
    static const QRegularExpression marca(QStringLiteral("/\\*(where|modo|veiculo|equipamentos?|compartimento)\\*/"), QRegularExpression::CaseInsensitiveOption);
    return sql.replace(marca, QString());
}

}

// Looks a report up by its code. The reference points into the static table, so the form can keep
// it for its whole life without a copy.
const TDescricaoDoMembro &DescricaoDoMembro(Membro m)
{
    for (const TDescricaoDoMembro &d : kMembros)
        if (d.membro == m)
            return d;
    // A code without an entry falls back to the first report, so the caller gets a valid
    // description in every case.
    return kMembros[0];
}

// Distance and consumption per fuelling and per vehicle. Take one vehicle with readings 1000,
// 1400, 1400 and 2000 and quantities 50, 40, 10 and 50. The distances are 0, 400, 0 and 600 and
// the averages 0, 400 / 40 = 10, again 10, and 600 / 50 = 12. For the vehicle the distance is 2000
// - 1000 = 1000 and the average 1000 / (150 - 50) = 10.
std::vector<TMediaDoAbastecimento> CalcularMedias(const std::vector<TLeituraDoAbastecimento> &linhas)
{
    // One result per input row at the same index; the preview matches them to the report's rows by
    // position alone.
    std::vector<TMediaDoAbastecimento> r(linhas.size());
    size_t inicio = 0;
    while (inicio < linhas.size()) {
        size_t fim = inicio;
        // A vehicle is a run of neighbouring rows, so the input must come sorted by vehicle and,
        // within it, by reading. The same vehicle met again after another one starts a new run
        // with figures of its own.
        while (fim < linhas.size() && linhas[fim].veiculo == linhas[inicio].veiculo)
            ++fim;
        // Zero stands for "no reading before". A row whose accumulated reading is 0 therefore
        // gives the next one no distance either.
        double anterior = 0, media = 0, quantidade = 0;
        for (size_t i = inicio; i < fim; ++i) {
            const TLeituraDoAbastecimento &l = linhas[i];
            if (anterior > 0) {
                // The distance is stored as it comes out, even zero or negative; the test below
                // only decides whether it may change the average.
                r[i].distancia = l.acumulado - anterior;
                // a reading that did not increase, or no litres, keeps the row before's
                if (r[i].distancia > 0 && l.quantidade != 0)
                    media = r[i].distancia / l.quantidade;
            }
            r[i].media = i == inicio ? 0 : media;
            anterior = l.acumulado;
            quantidade += l.quantidade;
        }
        // First to last reading. One fuelling alone has no distance, since nothing was measured
        // before it.
        const double distancia = fim - inicio > 1 ? linhas[fim - 1].acumulado - linhas[inicio].acumulado : 0;
        // The first fuelling's quantity is left out because no reading before it tells the
        // distance it belongs to. This also makes the litres 0 for a single fuelling, which is why
        // the division below is guarded.
        const double litros = quantidade - linhas[inicio].quantidade;
        // Only the last row of the run carries the distance in this field, so a sum over the whole
        // report counts each run once. The rows before it keep the field's initial value.
        r[fim - 1].distanciaNoTotal = distancia;
        // The vehicle's figures are repeated on each of its rows, because a group footer can then
        // read them from whichever row is current.
        for (size_t i = inicio; i < fim; ++i) {
            r[i].distanciaDoVeiculo = distancia;
            r[i].mediaDoVeiculo = fim - inicio > 1 && litros != 0 ? distancia / litros : 0;
        }
        inicio = fim;
    }
    return r;
}

// Counts the days and meals of a trip. From Monday 08:00 to Wednesday 14:00 there are 54 hours,
// 2.25 days, rounded to 2: that makes 3 daily allowances and 1 day between. With lunch from 11 to
// 13, leaving at 8 counts one, returning at 14 counts one and the day between one more, so 3
// lunches.
TViagemCalculada CalcularViagem(const QDateTime &inicio, const QDateTime &fim, const QDateTime &chegada, const QDateTime &saida,
                                const THorasDaRefeicao (&refeicoes)[3])
{
    TViagemCalculada r;
    if (chegada.isValid() && saida.isValid()) {
        // Whole hours, with the rest cut off: a stay of 30 hours and 50 minutes counts as 30 and
        // gives 6, the hours beyond the first 24. A stay of 24 hours or less gives 0. This part
        // needs just the arrival and the departure, so it is worked out before the trip's own
        // times are tested.
        const qint64 horas = chegada.secsTo(saida) / 3600;
        r.toco = horas > 24 ? int(horas - 24) : 0;
    }
    // A trip without a start or an end keeps the figure above and leaves the days and meals as the
    // structure starts them.
    if (!inicio.isValid() || !fim.isValid())
        return r;
    // the days rounded, as the database converts a length of time to a whole number of days
    const int dias = int(std::floor(double(inicio.secsTo(fim)) / 86400.0 + 0.5));
    // A trip within one day still earns one: 10 hours are 0.42 days, rounded to 0, plus 1.
    r.diarias = dias + 1;
    // The calendar date decides and not the length: 22:00 to 04:00 is another day after 6 hours.
    // For that trip the rounded days are 0, and 0 - 1 is raised to 0 by the max below.
    const bool outroDia = fim.date() > inicio.date();
    // a night trip shorter than half a day has no day between
    r.dias = outroDia ? std::max(0, dias - 1) : 0;
    // The same order as the array of meal hours, which the caller fills with lunch, dinner and
    // overnight stay.
    int *contagens[3] = {&r.almoco, &r.jantar, &r.pernoite};
    for (int i = 0; i < 3; ++i) {
        // Only the hour is compared. With a meal starting at 12, leaving at 11:59 counts it and
        // leaving at 12:00 does not.
        const int comeco = inicio.time().hour() < refeicoes[i].inicio ? 1 : 0;
        // With a meal ending at 13, a return at 13:59 still has the hour 13 and does not count,
        // while one at 14:00 does. On a trip within one day this end is ignored and the start
        // alone decides.
        const int final = fim.time().hour() > refeicoes[i].fim ? 1 : 0;
        *contagens[i] = outroDia ? comeco + final + r.dias : comeco;
    }
    return r;
}

namespace {

// a column is its code; without one, its description
QString ChaveDaColuna(const TColunaCruzada &c)
{
    // The \x01 in front keeps a column known by its description apart from one whose code happens
    // to be the same text. The external fuellings and the meter readings of the daily sheet have
    // no code and depend on this.
    return c.codigo.isEmpty() ? QStringLiteral("\x01") + c.descricao : c.codigo;
}

// nulls first, then numbers, moments and texts each by their own order
int CompararValores(const QVariant &a, const QVariant &b)
{
    // The difference of the two flags gives -1 when only the first is null, 1 when only the second
    // is, and 0 when both are.
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    // Integers and floating numbers count as one kind and are compared as doubles, so 2 and 2.5
    // sort by value and not by their text.
    const auto numero = [](const QVariant &v) {
        const int t = v.typeId();
        return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double || t == QMetaType::UInt || t == QMetaType::ULongLong;
    };
    if (numero(a) && numero(b))
        return a.toDouble() < b.toDouble() ? -1 : a.toDouble() > b.toDouble() ? 1 : 0;
    // Two moments are compared in time. Pairs of different kinds, and types not named here, fall
    // through to the comparison of their texts.
    if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime)
        return a.toDateTime() < b.toDateTime() ? -1 : a.toDateTime() > b.toDateTime() ? 1 : 0;
    return QString::compare(a.toString(), b.toString());
}

// Makes one text from a line's values so that equal lines can be found in a map.
QString ChaveDaLinha(const QVariantList &linha)
{
    // A null is written as \x02 to stay different from an empty text, and each value ends with
    // 0x1f, without which {"1", "23"} and {"12", "3"} would give the same key.
    QString r;
    for (const QVariant &v : linha)
        r += (v.isNull() ? QStringLiteral("\x02") : v.toString()) + QChar(0x1f);
    return r;
}

}

// Turns rows of line, column and quantity into cross tables, one set per group. Equal lines merge
// and their quantities add up per column; a group with more columns than fit is cut into strips
// that repeat all its lines. With 6 columns and 4 per strip, the group comes out twice: once with
// columns 1 to 4, once with 5 and 6.
std::vector<TFaixaCruzada> CruzarLinhas(const std::vector<TLinhaDeOrigem> &origem,
                                        const std::map<QString, std::vector<TColunaCruzada>> &extras, int porFaixa, bool ordenarLinhas)
{
    // A group while it is being gathered. The sums are kept by line position and column key, so a
    // pair that was never fed is simply absent, which is how an empty cell differs from a zero
    // one.
    struct Grupo {
        QString nome;
        std::vector<QVariantList> linhas;
        std::map<QString, size_t> indice;
        std::map<QString, TColunaCruzada> colunas;
        std::map<std::pair<size_t, QString>, double> somas;
    };
    // The vector keeps the groups in the order in which they arrive and the map finds their
    // positions. Positions are stored and not pointers, because growing the vector moves its
    // elements.
    std::vector<Grupo> grupos;
    std::map<QString, size_t> indiceDoGrupo;
    for (const TLinhaDeOrigem &l : origem) {
        // The size before the insertion is the position the new group will take, so a push must
        // follow each time the key was new.
        auto [g, novo] = indiceDoGrupo.try_emplace(l.grupo, grupos.size());
        if (novo)
            grupos.push_back(Grupo{l.grupo, {}, {}, {}, {}});
        // Taken after the push above, since growing the vector would leave an earlier reference
        // dangling.
        Grupo &grupo = grupos[g->second];
        // The line's place in order of arrival, found by its text key; lines with equal values
        // share one place.
        auto [i, nova] = grupo.indice.try_emplace(ChaveDaLinha(l.linha), grupo.linhas.size());
        if (nova)
            grupo.linhas.push_back(l.linha);
        const QString coluna = ChaveDaColuna(l.coluna);
        // The first description met for a code is the one printed. Later rows with the same code
        // fall in that column even if their description differs.
        grupo.colunas.try_emplace(coluna, l.coluna);
        // A new pair starts at 0, so two rows of the same line and compartment, with 10 and 5,
        // give a cell of 15.
        grupo.somas[{i->second, coluna}] += l.quantidade;
    }
    std::vector<TFaixaCruzada> r;
    // Guards the division below against a width of zero or less.
    porFaixa = std::max(1, porFaixa);
    for (Grupo &g : grupos) {
        // Extra columns join a group that has rows; an extra for another group has no lines to
        // stand over and is dropped. A column already fed by the rows keeps its own text.
        if (const auto e = extras.find(g.nome); e != extras.end())
            for (const TColunaCruzada &c : e->second)
                g.colunas.try_emplace(ChaveDaColuna(c), c);
        // The map is ordered by its keys, which mix codes and marked descriptions, so the columns
        // are copied out and sorted by code and then description. Columns without a code come
        // first, because an empty text sorts before the others.
        std::vector<std::pair<QString, TColunaCruzada>> colunas(g.colunas.begin(), g.colunas.end());
        std::stable_sort(colunas.begin(), colunas.end(), [](const auto &a, const auto &b) {
            return std::pair(a.second.codigo, a.second.descricao) < std::pair(b.second.codigo, b.second.descricao);
        });
        // Positions are sorted and the lines stay where they are, because the sums refer to the
        // lines by their original position.
        std::vector<size_t> ordem(g.linhas.size());
        for (size_t i = 0; i < ordem.size(); ++i)
            ordem[i] = i;
        if (ordenarLinhas)
            std::stable_sort(ordem.begin(), ordem.end(), [&g](size_t a, size_t b) {
                const QVariantList &x = g.linhas[a], &y = g.linhas[b];
                // The first value that differs decides, from left to right. Lines equal in all the
                // values compared keep their order of arrival, since the sort is stable.
                for (qsizetype k = 0; k < std::min(x.size(), y.size()); ++k)
                    if (const int c = CompararValores(x[k], y[k]); c != 0)
                        return c < 0;
                return false;
            });
        // Rounded up: 9 columns by 4 give (9 + 3) / 4 = 3 strips. A group without columns still
        // gets one strip, so that its lines are not lost.
        const int faixas = std::max<int>(1, int((colunas.size() + size_t(porFaixa) - 1) / size_t(porFaixa)));
        for (int f = 0; f < faixas; ++f) {
            TFaixaCruzada faixa;
            faixa.grupo = g.nome;
            faixa.faixa = f;
            // The last strip may be shorter: with 9 columns by 4, strip 2 runs from 8 to 9 and has
            // one column. The code that writes the strips must take the number of columns from the
            // strip itself.
            const size_t de = size_t(f) * size_t(porFaixa), ate = std::min(colunas.size(), de + size_t(porFaixa));
            for (size_t c = de; c < ate; ++c)
                faixa.colunas.push_back(colunas[c].second);
            // Each strip repeats all the group's lines, also those without a quantity in its
            // columns, so the strips can be read side by side.
            for (size_t i : ordem) {
                faixa.linhas.push_back(g.linhas[i]);
                std::vector<std::optional<double>> celulas;
                for (size_t c = de; c < ate; ++c) {
                    // Looked up with find and not with the index operator, which would create a
                    // zero. An absent pair stays empty and prints as a blank.
                    const auto s = g.somas.find({i, colunas[c].first});
                    celulas.push_back(s == g.somas.end() ? std::nullopt : std::optional<double>(s->second));
                }
                faixa.celulas.push_back(std::move(celulas));
            }
            r.push_back(std::move(faixa));
        }
    }
    return r;
}

}

using namespace combustivel_relatorios;

// Prepares the rows' dataset, the events that compute figures around its opening, and then the
// page. The cross table reports leave in the middle with a layout of their own; the rest of the
// constructor draws the plain listings from the column table.
TRelatorioDeCombustivelVisualizacao::TRelatorioDeCombustivelVisualizacao(Membro membro, QWidget *dono)
    : TVisualizacaoDeRelatorio(dono), membro_(membro)
{
    const TDescricaoDoMembro &d = DescricaoDoMembro(membro);
    setObjectName(QLatin1String(d.nome) + QStringLiteral("Visualizacao"));
    if (ModuloDados)
        Linhas.setConnection(&ModuloDados->Empresa);
    Linhas.setLockType(db::LockType::ReadOnly);
    Linhas.setCommandTimeout(0);
    // A first text without conditions, later replaced when the form applies the filter. The
    // distance has to be resolved here too, since its mark stands for a value.
    Linhas.setSql(SemMarcas(ComDistancia(QString::fromUtf8(d.sql))) + u'\n' + QString::fromUtf8(d.ordem));
    if (membro == Membro::PorVeiculo || membro == Membro::PorMotorista) {
        // the distances need the vehicle's last reading: read the rows once before the report
        // does; per driver, each driver's vehicle by its odometer
        const bool porMotorista = membro == Membro::PorMotorista;
        // These fields do not come from the query. They are declared before the dataset opens and
        // filled row by row in onCalcFields, from the figures computed in beforeOpen.
        for (const char *c : {"Distância", "Média", "DistanciaNoTotal", "MediaDoVeiculo"})
            Linhas.addField(QString::fromUtf8(c), db::FieldType::Float).setKind(db::FieldKind::Calculated);
        // Runs the same text with the same parameters on a dataset of its own and computes all the
        // figures before the report reads its first row. The results are matched by row number, so
        // both readings must return the same rows in the same order.
        Linhas.beforeOpen.set([this, porMotorista](db::Dataset &q) {
            // Each opening starts over. Without the reset a second preview would go on from the
            // row number where the first one stopped.
            medias_.clear();
            lidas_ = 0;
            db::Dataset leitura;
            leitura.setConnection(q.connection());
            leitura.setLockType(db::LockType::ReadOnly);
            leitura.setCommandTimeout(0);
            leitura.setSql(q.sqlText());
            // The parameters are copied by name and must already hold their values, which means
            // they are bound before the dataset is opened.
            for (db::Param &p : q.params())
                if (db::Param *c = leitura.params().find(p.name()))
                    c->setValue(p.value());
            leitura.open();
            std::vector<TLeituraDoAbastecimento> linhas;
            QVariant motorista, veiculo;
            int grupo = 0;
            for (leitura.first(); !leitura.eof(); leitura.next()) {
                const QVariant m = leitura.fieldByName(QStringLiteral("Codmotorista")).value(), v = leitura.fieldByName(QStringLiteral("Veiculo")).value();
                // Per driver the number changes with either the driver or the vehicle. A vehicle
                // used by two drivers thus gives two separate runs, and the second driver's first
                // distance does not start from the other's reading.
                if (linhas.empty() || m != motorista || v != veiculo)
                    ++grupo;
                motorista = m;
                veiculo = v;
                // CalcularMedias tells runs apart by this first number. Per vehicle it is the
                // vehicle's code, and the distance comes from the accumulated reading; per driver
                // it is the run number, and the distance comes from the odometer.
                linhas.push_back({porMotorista ? grupo : v.toInt(),
                                  leitura.fieldByName(porMotorista ? QString::fromUtf8("Odômetro") : QStringLiteral("Acumulado")).asFloat(),
                                  leitura.fieldByName(QStringLiteral("Qtde")).asFloat()});
            }
            medias_ = CalcularMedias(linhas);
        });
        // Needs to be called once per row and in the order of the rows, because a plain counter
        // picks the figures. Past the end of the list it uses empty ones and does not read outside
        // the vector.
        Linhas.onCalcFields.set([this](db::Dataset &q) {
            const TMediaDoAbastecimento m = lidas_ < medias_.size() ? medias_[lidas_] : TMediaDoAbastecimento{};
            ++lidas_;
            q.fieldByName(QString::fromUtf8("Distância")).setValue(m.distancia);
            q.fieldByName(QString::fromUtf8("Média")).setValue(m.media);
            q.fieldByName(QStringLiteral("DistanciaNoTotal")).setValue(m.distanciaNoTotal);
            q.fieldByName(QStringLiteral("MediaDoVeiculo")).setValue(m.mediaDoVeiculo);
        });
    }
    // The daily sheet shows averages below its compartments. They come from a second query, run
    // just before the rows are read, and wait in mediasDeReposicao_ until MontarCruzada places
    // them.
    if (membro == Membro::ConsumoDiario)
        Linhas.beforeOpen.set([this](db::Dataset &q) {
            // Emptied first, because the loop below appends and a second opening would otherwise
            // double the averages.
            mediasDeReposicao_.clear();
            db::Dataset medias;
            medias.setConnection(q.connection());
            medias.setLockType(db::LockType::ReadOnly);
            medias.setCommandTimeout(0);
            // The parameter exists in the main query only when an equipment was typed, so finding
            // it tells whether the averages need the same condition.
            const db::Param *equipamento = q.params().find(QStringLiteral("Equipamento"));
            // The mode and the compartment filter were left in these members by the form and must
            // be there before the opening. The query already asks for mode 'R'; when the user
            // picks exchanges, the mark adds 'T' as well, no row can satisfy both and the sheet
            // comes out without averages.
            medias.setSql(QString::fromUtf8(kMediasDeReposicao)
                              .replace(QStringLiteral("/*modo*/"), ModoDasMedias)
                              .replace(QStringLiteral("/*equipamento*/"), equipamento ? QStringLiteral("and eq.Prefixo = :Equipamento") : QString())
                              .replace(QStringLiteral("/*compartimento*/"),
                                       FiltroDasMedias.texto.isEmpty() ? QString() : QStringLiteral("and (") + FiltroDasMedias.texto + u')'));
            // The averages' own parameters decide what is copied, so values that only the main
            // query uses are passed over.
            for (db::Param &p : medias.params())
                if (const db::Param *c = q.params().find(p.name()))
                    p.setValue(c->value());
            if (!FiltroDasMedias.texto.isEmpty())
                PassarValoresDoFiltro(medias, FiltroDasMedias);
            medias.open();
            // Kept per vehicle in the query's order, which is by compartment. Codes and
            // descriptions are trimmed just as in MontarCruzada, so that both sides build the same
            // column key.
            for (medias.first(); !medias.eof(); medias.next())
                mediasDeReposicao_[medias.fieldByName(QStringLiteral("Veiculo")).asInteger()].push_back(
                    {{medias.fieldByName(QStringLiteral("Compartimento")).asString().trimmed(), medias.fieldByName(QString::fromUtf8("Descrição")).asString().trimmed()},
                     medias.fieldByName(QStringLiteral("Qtde")).asFloat(),
                     medias.fieldByName(QString::fromUtf8("Média")).asFloat()});
        });
    // The counts and values of the trips are not in the query: CalcularViagem works them out for
    // each row from the times and the meal hours that the query brings along.
    if (membro == Membro::ControleDeViagens) {
        for (const char *c : {"Diarias", "Dias", "Almoço", "Jantar", "Pernoite", "Toco"})
            Linhas.addField(QString::fromUtf8(c), db::FieldType::Integer).setKind(db::FieldKind::Calculated);
        for (const char *c : {"Valor das refeições", "Valor do almoço", "Valor do jantar", "Valor do pernoite"})
            Linhas.addField(QString::fromUtf8(c), db::FieldType::Float).setKind(db::FieldKind::Calculated);
        Linhas.onCalcFields.set([](db::Dataset &q) {
            const auto data = [&q](const char *c) { return q.fieldByName(QString::fromUtf8(c)).asDateTime(); };
            // A meal hour that is not filled in reads as 0: no departure comes before it, and on a
            // trip that ends on another day a return from 01:00 on counts as after it.
            const auto hora = [&](const char *c) {
                const QDateTime d = data(c);
                return d.isValid() ? d.time().hour() : 0;
            };
            // Lunch, dinner, overnight stay: CalcularViagem hands its counts back in this order.
            const THorasDaRefeicao refeicoes[3] = {{hora("Almoço início"), hora("Almoço fim")},
                                                   {hora("Jantar início"), hora("Jantar fim")},
                                                   {hora("Pernoite início"), hora("Pernoite fim")}};
            const TViagemCalculada v = CalcularViagem(data("InicioJornada"), data("FimJornada"), data("ChegadaCanteiro"), data("SaidaCanteiro"), refeicoes);
            q.fieldByName(QStringLiteral("Diarias")).setValue(v.diarias);
            q.fieldByName(QStringLiteral("Dias")).setValue(v.dias);
            q.fieldByName(QString::fromUtf8("Almoço")).setValue(v.almoco);
            q.fieldByName(QStringLiteral("Jantar")).setValue(v.jantar);
            q.fieldByName(QStringLiteral("Pernoite")).setValue(v.pernoite);
            q.fieldByName(QStringLiteral("Toco")).setValue(v.toco);
            // The count times the value of one: 3 lunches at 25.00 make 75.00. The query already
            // turned missing values into 0, so the product is defined for each trip.
            const double almoco = v.almoco * q.fieldByName(QStringLiteral("ValorAlmoco")).asFloat();
            const double jantar = v.jantar * q.fieldByName(QStringLiteral("ValorJantar")).asFloat();
            const double pernoite = v.pernoite * q.fieldByName(QStringLiteral("ValorPernoite")).asFloat();
            q.fieldByName(QString::fromUtf8("Valor do almoço")).setValue(almoco);
            q.fieldByName(QStringLiteral("Valor do jantar")).setValue(jantar);
            q.fieldByName(QStringLiteral("Valor do pernoite")).setValue(pernoite);
            // The printed column is the sum of the three, while the single products are kept for
            // the detail band below the trip.
            q.fieldByName(QString::fromUtf8("Valor das refeições")).setValue(almoco + jantar + pernoite);
        });
    }
    // The name is freed here because either the rows or the cross table is registered under it
    // below.
    Relatorio.removeDataset(kCampo);
    if (membro == Membro::ConsumoMensal || membro == Membro::ConsumoMensalPorHora || membro == Membro::ConsumoDiario) {
        // the report prints the cross table, made as soon as the rows are read
        ColunasPorFaixa = membro == Membro::ConsumoDiario ? 5 : 4;
        // This table has no query: its fields are declared here by hand, and MontarCruzada appends
        // its rows. A name written there has to exist in the list below.
        Cruzada.setLocal(true);
        // Holds the group and its strip joined by a bar, such as "12|0", and is what makes the
        // report begin a new block of titles.
        Cruzada.addField(QStringLiteral("Grupo"), db::FieldType::String, 40);
        Cruzada.addField(QStringLiteral("Veiculo"), db::FieldType::Integer);
        Cruzada.addField(QStringLiteral("Prefixo"), db::FieldType::String, 20);
        Cruzada.addField(QString::fromUtf8("Descrição"), db::FieldType::String, 100);
        if (membro == Membro::ConsumoDiario) {
            Cruzada.addField(QStringLiteral("Unidade"), db::FieldType::String, 10);
            // printed as text: the engines give the average to different places
            for (const char *c : {"Rodado", "Dias", "Media"})
                Cruzada.addField(QString::fromUtf8(c), db::FieldType::String, 30);
            Cruzada.addField(QStringLiteral("Data"), db::FieldType::DateTime);
            Cruzada.addField(QString::fromUtf8("Odômetro"), db::FieldType::Float);
            Cruzada.addField(QStringLiteral("Acumulado"), db::FieldType::Float);
            Cruzada.addField(QStringLiteral("Modo"), db::FieldType::String, 20);
            Cruzada.addField(QStringLiteral("Medias"), db::FieldType::String, 60);
        } else {
            Cruzada.addField(QStringLiteral("Acumulado"), db::FieldType::Float);
            Cruzada.addField(QStringLiteral("Horas"), db::FieldType::Float);
        }
        // One set of numbered fields per column of the strip, Codigo1, Titulo1, Qtde1, Total1 and
        // so on. They are text because an empty cell must print as a blank and because the numbers
        // arrive already formatted.
        for (int k = 1; k <= ColunasPorFaixa; ++k) {
            for (const char *c : {"Codigo", "Titulo", "Qtde", "Total"})
                Cruzada.addField(QLatin1String(c) + QString::number(k), db::FieldType::String, 100);
            if (membro == Membro::ConsumoDiario)
                for (const char *c : {"MediaQtde", "MediaMedia"})
                    Cruzada.addField(QLatin1String(c) + QString::number(k), db::FieldType::String, 40);
        }
        // The order matters here: the rows are read, this event builds the cross table from them,
        // and the report then prints it under the common dataset name.
        Linhas.afterOpen.set([this](db::Dataset &) { MontarCruzada(); });
        Relatorio.addDataset(kCampo, Cruzada);
        // The rows' query is the one listed, although the report prints the other dataset: opening
        // it is what fills the cross table.
        Consultas << &Linhas;
        MontarLeiauteCruzado(d);
        // The bands below belong to the plain listings, which print the query's rows directly.
        return;
    }
    Relatorio.addDataset(kCampo, Linhas);
    Consultas << &Linhas;

    // The width that the column table counts on; its last column in each plain listing ends at
    // 540.
    const double largura = 540;
    report::Page &pagina =
        modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait, QString::fromUtf8(d.titulo), largura);
    modelos::OpcoesNoTitulo(pagina, largura, 46, 26);
    const auto negrito = [](report::Memo &m) -> report::Memo & {
        QFont f = m.font();
        f.setBold(true);
        m.setFont(f);
        return m;
    };
    const report::DisplayFormat numero = report::DisplayFormat::number(QStringLiteral("#,##0.00"));
    const report::DisplayFormat dia = report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy"));
    double topo = 80;
    // Column titles, printed again on each page so that a long listing stays readable.
    report::Band &cabecalho = pagina.addBand(report::BandType::MasterHeader, QStringLiteral("bndCabecalho"), QRectF(0, topo, largura, 16));
    cabecalho.setRepeatOnEveryPage(true);
    // Reports without a group field get no group header here and no group footer further down. The
    // footer pointer is then null, and the code that fills totals tests it.
    if (d.grupo) {
        report::Band &g = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndGrupo"), QRectF(0, topo + 18, largura, 16));
        g.setCondition(Campo(d.grupo));
        QString texto;
        // The titles join a code with its name. A group without a case of its own prints just the
        // field it breaks on.
        switch (membro) {
        case Membro::PorVeiculo:
            texto = QString::fromUtf8("Veículo: ") + Campo("Veiculo") + QStringLiteral(" - ") + Campo("Descrição do veículo");
            break;
        case Membro::PorMotorista:
            texto = QStringLiteral("Motorista: ") + Campo("Codmotorista") + QStringLiteral(" - ") + Campo("Motorista");
            break;
        case Membro::Comboio:
            texto = Campo("Local") + QStringLiteral(" - ") + Campo("Descloc");
            break;
        case Membro::MediaDeConsumoPorViagem:
            texto = QString::fromUtf8("Veículo: ") + Campo("Veiculo") + u' ' + Campo("Placa") + QStringLiteral(" - ") + Campo("Descrição do veículo");
            break;
        case Membro::ValorEstoqueCombustivel:
            texto = Campo("Numref") + QStringLiteral(" - ") + Campo("Ident");
            break;
        case Membro::TotaisExternos:
            texto = QStringLiteral("Fornecedor: ") + Campo("Fornecedor") + QStringLiteral(" - ") + Campo("NomeCad");
            break;
        case Membro::ConsumoElevado:
            texto = QStringLiteral("Modelo: ") + Campo("Modelo");
            break;
        default:
            texto = Campo(d.grupo);
        }
        negrito(g.addMemo(QStringLiteral("GrupoTitulo"), QRectF(0, 2, largura, 12), texto));
    }
    // Filled for the report per driver alone. In the others it stays null and the totals loop
    // passes over it.
    report::Band *veiculo = nullptr;
    // The vehicle's header lies between the driver's and the rows by its top: 98, then 116, then
    // 132. The query's order by driver and then vehicle keeps the rows of each pair together.
    if (membro == Membro::PorMotorista) {
        report::Band &g = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndVeiculo"), QRectF(0, topo + 36, largura, 14));
        g.setCondition(Campo("Veiculo"));
        g.addMemo(QStringLiteral("VeiculoTitulo"), QRectF(10, 1, largura - 10, 12), QString::fromUtf8("Veículo: ") + Campo("Veiculo") + QStringLiteral(" - ")
                                                                                       + Campo("Descrição do veículo"));
    }
    // The second level of this report: the order text puts the equipment after its model, so the
    // equipment changes inside the model's group.
    if (membro == Membro::ConsumoElevado) {
        report::Band &g = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndEquipamento"), QRectF(0, topo + 36, largura, 14));
        g.setCondition(Campo("Equipamento"));
        g.addMemo(QStringLiteral("EquipamentoTitulo"), QRectF(10, 1, largura - 10, 12), QStringLiteral("Equipamento: ") + Campo("Equipamento"));
    }
    // the driver report nests the vehicle between the driver and the rows, high consumption the
    // equipment within its model
    const double desvio = membro == Membro::PorMotorista || membro == Membro::ConsumoElevado ? 16 : 0;
    // Rows start at 80 + 36 = 116, or at 132 when a nested header took the 16 before them. The
    // bands below are moved down by the same shift.
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, topo + 36 + desvio, largura, 13));
    dados.setDataset(kCampo);
    // The inner footer, at 148, lies above the driver's footer at 164, so a vehicle is closed
    // before its driver. It is created before the column loop because that loop also puts the
    // totals in it.
    if (membro == Membro::PorMotorista) {
        veiculo = &pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalDoVeiculo"), QRectF(0, topo + 52 + desvio, largura, 16));
        negrito(veiculo->addMemo(QStringLiteral("CabTotalDoVeiculo"), QRectF(0, 2, 210, 12),
                                 QString::fromUtf8("Total do veículo: ") + Campo("Veiculo") + QStringLiteral(" - ") + Campo("Descrição do veículo")));
        veiculo->addMemo(QStringLiteral("CabMediaDoVeiculo"), QRectF(474, 2, 30, 12), QString::fromUtf8("Média:"));
        // Read straight from the row, as CalcularMedias repeats the vehicle's average on each of
        // its rows. An average of the rows' averages would give small fuellings the same weight as
        // large ones.
        report::Memo &m = negrito(veiculo->addMemo(QStringLiteral("VeiMedia"), QRectF(474, 2, 46, 12), Campo("MediaDoVeiculo")));
        m.setDisplayFormat(numero);
        m.setAlignment(Qt::AlignRight | Qt::AlignTop);
        veiculo->addMemo(QStringLiteral("CabKmLDoVeiculo"), QRectF(522, 2, 18, 12), QStringLiteral("Km/L"));
    }
    report::Band *rodape = d.grupo ? &pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotal"), QRectF(0, topo + 52 + 2 * desvio, largura, 16)) : nullptr;
    // The report's last band. It exists for each plain listing, and stays empty when no column is
    // totalled.
    report::Band &sumario = pagina.addBand(report::BandType::ReportSummary, QStringLiteral("bndTotalGeral"), QRectF(0, topo + 72 + 2 * desvio, largura, 16));
    // Two decimals reuse the common format; other counts build the pattern with that many zeros,
    // so 3 gives #,##0.000.
    const auto numeroCom = [&numero](int casas) {
        return casas == 2 ? numero : report::DisplayFormat::number(QStringLiteral("#,##0.") + QString(casas, u'0'));
    };
    bool somas = false;
    // Ends as the left edge of the first totalled column, which tells how wide the footer's title
    // may be.
    double primeiraSoma = largura;
    // Each column gives a title, a cell in the rows and, when it is totalled, one memo in each
    // footer. The prefixes Cab, Det, Vei, Gru and Tot keep the memo names apart, since they share
    // the column's name.
    for (const TColunaDoRelatorio &c : d.colunas) {
        report::Memo &t = negrito(cabecalho.addMemo(QStringLiteral("Cab") + QLatin1String(c.nome), QRectF(c.x, 2, c.largura, 12), QString::fromUtf8(c.titulo)));
        QString valor = c.maiusculas ? QStringLiteral("[UPPERCASE(") + Campo(c.campo) + QStringLiteral(")]") : Campo(c.campo);
        // The trip's first column is put together from two fields, so the field named in the
        // column table is not what is printed there.
        if (membro == Membro::MediaDeConsumoPorViagem && QByteArray(c.nome) == "Numint")
            valor = QString::fromUtf8("Nº Int: ") + Campo("Numint") + QStringLiteral(" - ") + Campo("Documento");
        report::Memo &m = dados.addMemo(QStringLiteral("Det") + QLatin1String(c.nome), QRectF(c.x, 0, c.largura, 12), valor);
        // Dates are recognised by the field's name: it starts with "Dat" or ends with "Jornada". A
        // date field named otherwise would print without the day format. Numeric columns are
        // decided first and do not depend on the name.
        const bool data = QByteArray(c.campo).startsWith("Dat") || QByteArray(c.campo).endsWith("Jornada");
        m.setDisplayFormat(c.numero ? numeroCom(c.casas) : data ? dia : report::DisplayFormat{});
        if (c.numero) {
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
            m.setAlignment(Qt::AlignRight | Qt::AlignTop);
            // a vehicle's first fuelling and an unmoved reading leave their figures blank
            m.setHideZeros(membro == Membro::PorVeiculo);
        }
        if (membro == Membro::HistoricoExterno) {
            // Shades the even lines, so that the wide rows of this listing are easier to follow.
            m.setHighlightCondition(QStringLiteral("<Line#> mod 2 = 0"));
            m.setHighlightColor(QColor(0xE8, 0xE8, 0xE8));
        }
        if (!c.somada)
            continue;
        somas = true;
        primeiraSoma = std::min(primeiraSoma, c.x);
        // Unit prices and averages are averaged and not added, as their sum means nothing. It is
        // the plain mean of the rows: prices of 5.00 and 6.00 show 5.50 whatever the quantities
        // were.
        const QString expressao = (c.media ? QStringLiteral("[AVG(") : QStringLiteral("[SUM(")) + Campo(c.campo) + QStringLiteral(")]");
        // The same expression serves each band, because the band it sits in sets the rows it
        // covers. Bands that this report lacks are null and passed over.
        for (auto [banda, prefixo] : {std::pair{veiculo, "Vei"}, std::pair{rodape, "Gru"}, std::pair{&sumario, "Tot"}})
            if (banda) {
                report::Memo &s = negrito(banda->addMemo(QLatin1String(prefixo) + QLatin1String(c.nome), QRectF(c.x, 2, c.largura, 12), expressao));
                s.setDisplayFormat(numeroCom(c.casas));
                s.setAlignment(Qt::AlignRight | Qt::AlignTop);
            }
    }
    // The labels appear only when some column was totalled; high consumption and the tank truck's
    // list have none, so their footers print no label.
    if (somas) {
        negrito(sumario.addMemo(QStringLiteral("CabTotalGeral"), QRectF(0, 2, 70, 12), QStringLiteral("Total geral")));
        if (rodape) {
            QString titulo = QStringLiteral("Total");
            if (membro == Membro::PorMotorista)
                titulo = QStringLiteral("Total do motorista: ");
            else if (membro == Membro::ValorEstoqueCombustivel)
                titulo = QString::fromUtf8("Total do combustível ") + Campo("Numref") + QStringLiteral(" - ") + Campo("Ident");
            // The title may reach up to 2 before the first total, and gets at least 70. Per driver
            // the first total is at 212, which leaves 210, the same width as the vehicle's title
            // above.
            negrito(rodape->addMemo(QStringLiteral("CabTotal"), QRectF(0, 2, std::max(70.0, primeiraSoma - 2), 12), titulo));
        }
    }
    if (membro == Membro::ControleDeViagens)
        MontarDetalheDaViagem(pagina, dados, largura);
    if (membro == Membro::PorVeiculo) {
        // each row of a vehicle carries its figures, so the footer reads any of them
        rodape->addMemo(QStringLiteral("CabMedia"), QRectF(380, 2, 52, 12), QString::fromUtf8("Média:")).setAlignment(Qt::AlignRight | Qt::AlignTop);
        // The footer is known to exist here because this report has a group field. The figure is
        // the vehicle's distance over its litres without the first fuelling.
        report::Memo &m = negrito(rodape->addMemo(QStringLiteral("GruMedia"), QRectF(434, 2, 52, 12), Campo("MediaDoVeiculo")));
        m.setDisplayFormat(numero);
        m.setAlignment(Qt::AlignRight | Qt::AlignTop);
        rodape->addMemo(QStringLiteral("CabKmL"), QRectF(488, 2, 52, 12), QStringLiteral("Km/L"));
        // Adds the field that is filled on the last row of a vehicle only. Two vehicles with 1000
        // and 500 give 1500 however many fuellings each had; the distance repeated on the rows
        // would be counted once per row.
        report::Memo &s = negrito(sumario.addMemo(QStringLiteral("TotDistancia"), QRectF(434, 2, 52, 12),
                                                  QStringLiteral("[SUM(") + Campo("DistanciaNoTotal") + QStringLiteral(")]")));
        s.setDisplayFormat(numero);
        s.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

// Adds the block printed below each trip: client and destination, the times at the site, the
// driver's notes and the price of the meals. It reads the current trip's fields, among them those
// computed in onCalcFields.
void TRelatorioDeCombustivelVisualizacao::MontarDetalheDaViagem(report::Page &pagina, report::Band &dados, double largura)
{
    report::Band &detalhe = pagina.addBand(report::BandType::Child, QStringLiteral("bndDetalheDaViagem"), QRectF(0, 130, largura, 54));
    // The rows' band points to its child by name; this link makes the block follow each trip.
    dados.setChildBand(detalhe.name());
    const report::DisplayFormat numero = report::DisplayFormat::number(QStringLiteral("#,##0.00"));
    // In the report's format the minutes are nn, because mm is the month. The Qt formats used on
    // the form follow other rules, so the two kinds of text cannot be exchanged.
    const report::DisplayFormat hora = report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy hh:nn"));
    const auto rotulo = [&detalhe](const char *nome, double x, double y, double w, const char *texto) {
        detalhe.addMemo(QLatin1String(nome), QRectF(x, y, w, 12), QString::fromUtf8(texto));
    };
    // Returns the memo so that the caller can go on to align it; the default format prints the
    // field as it is.
    const auto valor = [&detalhe](const char *nome, double x, double y, double w, const QString &texto,
                                  const report::DisplayFormat &formato = {}) -> report::Memo & {
        report::Memo &m = detalhe.addMemo(QLatin1String(nome), QRectF(x, y, w, 12), texto);
        m.setDisplayFormat(formato);
        return m;
    };
    rotulo("CabCliente", 10, 0, 40, "Cliente:");
    valor("DetCliente", 50, 0, 250, Campo("Cliente") + QStringLiteral(" - ") + Campo("Nome do cliente"));
    rotulo("CabDestino", 302, 0, 40, "Destino:");
    valor("DetDestino", 342, 0, largura - 342, Campo("Destino"));
    rotulo("CabChegada", 10, 13, 100, "Chegada ao canteiro:");
    valor("DetChegada", 110, 13, 80, Campo("ChegadaCanteiro"), hora);
    rotulo("CabSaida", 202, 13, 100, "Saída do canteiro:");
    valor("DetSaida", 302, 13, 80, Campo("SaidaCanteiro"), hora);
    rotulo("CabObservacao", 10, 26, 60, "Observação:");
    valor("DetObservacao", 70, 26, largura - 70, Campo("Observação"));
    // each meal: the count, the value of one and their product
    double x = 10;
    // The first name is plain ASCII and only builds the memo names, while the count's field may
    // carry an accent, as in "Almoço". This is why they are listed apart although they look alike.
    for (auto [nome, titulo, contagem, unitario, total] :
         {std::tuple{"Almoco", "Almoço:", "Almoço", "ValorAlmoco", "Valor do almoço"}, std::tuple{"Jantar", "Jantar:", "Jantar", "ValorJantar", "Valor do jantar"},
          std::tuple{"Pernoite", "Pernoite:", "Pernoite", "ValorPernoite", "Valor do pernoite"}}) {
        // Joined with a prefix this makes a temporary text, which lives until the end of the
        // statement; the pointer taken from it is valid during the call and must not be kept.
        const QByteArray n(nome);
        rotulo(("CabResumo" + n).constData(), x, 39, 44, titulo);
        valor(("ResQtde" + n).constData(), x + 44, 39, 20, Campo(contagem)).setAlignment(Qt::AlignRight | Qt::AlignTop);
        rotulo(("CabVezes" + n).constData(), x + 66, 39, 10, "x");
        valor(("ResUnitario" + n).constData(), x + 76, 39, 44, Campo(unitario), numero).setAlignment(Qt::AlignRight | Qt::AlignTop);
        rotulo(("CabIgual" + n).constData(), x + 122, 39, 10, "=");
        valor(("ResValor" + n).constData(), x + 132, 39, 44, Campo(total), numero).setAlignment(Qt::AlignRight | Qt::AlignTop);
        // The three meals stand side by side, starting at 10, 190 and 370.
        x += 180;
    }
}

// Runs right after the rows are opened. It reads them all, lets CruzarLinhas group and cut them
// into strips, and writes one record to the cross table per line of each strip. Group texts,
// column titles, totals and averages are repeated on each record, so the bands can take them from
// whichever is current.
void TRelatorioDeCombustivelVisualizacao::MontarCruzada()
{
    const bool diario = membro_ == Membro::ConsumoDiario;
    // The numbers become text here and not in the report, so the Brazilian form is applied now:
    // 1234.5 turns into 1.234,50.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    std::vector<TLinhaDeOrigem> origem;
    std::map<QString, QVariantList> doGrupo;
    const auto campo = [this](const char *nome) -> db::Field & { return Linhas.fieldByName(QString::fromUtf8(nome)); };
    // Keeps an empty reading empty; asking for the number directly would lose the difference from
    // a reading of 0.
    const auto numero = [](db::Field &f) { return f.isNull() ? QVariant() : QVariant(f.asFloat()); };
    for (Linhas.first(); !Linhas.eof(); Linhas.next()) {
        TLinhaDeOrigem l;
        // The daily sheet makes a group of each vehicle and its lines are readings. In the monthly
        // tables the group stays empty, so all the rows form one table whose lines are the
        // vehicles.
        if (diario) {
            l.grupo = campo("Veiculo").asString();
            // The heading's values are taken from the vehicle's first row, which is enough because
            // the query repeats the same run, days and average on the others. They are stored in
            // the order in which they are written further down.
            if (!doGrupo.count(l.grupo))
                doGrupo[l.grupo] = {campo("Veiculo").asInteger(), campo("Prefixo").asString(), campo("Descrição").asString(), campo("Unidade").asString(),
                                    br.toString(campo("Rodado").asFloat(), 'f', 2), br.toString(campo("Dias").asFloat(), 'f', 0),
                                    br.toString(campo("Media").asFloat(), 'f', 2)};
            l.linha = {campo("Data").isNull() ? QVariant() : QVariant(campo("Data").asDateTime()), numero(campo("Odômetro")), numero(campo("Acumulado")),
                       campo("Modo").asString()};
        } else {
            // The values that identify a monthly line. The query gives one row per vehicle and
            // compartment, and rows that agree in all five values merge into a single line.
            l.linha = {campo("Veiculo").asInteger(), campo("Prefixo").asString(), campo("Descrição").asString(), numero(campo("Acumulado")),
                       numero(campo("Horas"))};
        }
        // Trimmed so that trailing blanks of fixed-length columns do not split a compartment in
        // two or keep it from matching its average.
        l.coluna = {campo("Compartimento").asString().trimmed(), campo("Descrição do compartimento").asString().trimmed()};
        l.quantidade = campo("Quantidade").asFloat();
        origem.push_back(std::move(l));
    }
    // The loop left the dataset at its end; it goes back to the first row for whoever reads it
    // next.
    Linhas.first();
    // a compartment averaged but not on the sheet still gets its column
    std::map<QString, std::vector<TColunaCruzada>> extras;
    // The key is the vehicle's number as text and must equal the group text taken from the Veiculo
    // field, or the column would not find its group.
    for (const auto &[veiculo, medias] : mediasDeReposicao_)
        for (const TMediaDeReposicao &m : medias)
            extras[QString::number(veiculo)].push_back(m.coluna);
    // The monthly tables pass no extra columns and keep the query's order of lines. The daily
    // sheet has its lines sorted by date, odometer, accumulated reading and mode.
    const std::vector<TFaixaCruzada> faixas = CruzarLinhas(origem, diario ? extras : decltype(extras){}, ColunasPorFaixa, diario);
    const auto texto = [&br](std::optional<double> v, int casas) { return v ? br.toString(*v, 'f', casas) : QString(); };
    Cruzada.close();
    Cruzada.open();
    for (const TFaixaCruzada &f : faixas) {
        // A total stays empty until some line has a value in that column, so a column brought in
        // by its average alone shows a blank and not 0,00.
        std::vector<std::optional<double>> totais(f.colunas.size());
        for (const auto &celulas : f.celulas)
            for (size_t c = 0; c < celulas.size(); ++c)
                if (celulas[c])
                    totais[c] = totais[c].value_or(0) + *celulas[c];
        // Points into mediasDeReposicao_, which is not changed while the records are written. A
        // null means that this compartment has no average.
        std::vector<const TMediaDeReposicao *> medias(f.colunas.size(), nullptr);
        if (diario)
            if (const auto m = mediasDeReposicao_.find(f.grupo.toInt()); m != mediasDeReposicao_.end())
                for (size_t c = 0; c < f.colunas.size(); ++c)
                    for (const TMediaDeReposicao &media : m->second)
                        if (ChaveDaColuna(media.coluna) == ChaveDaColuna(f.colunas[c]))
                            medias[c] = &media;
        // The label goes on strips that have at least one average; a strip without them would
        // otherwise print a heading over nothing.
        const bool comMedias = std::any_of(medias.begin(), medias.end(), [](const TMediaDeReposicao *m) { return m != nullptr; });
        for (size_t i = 0; i < f.linhas.size(); ++i) {
            const QVariantList &l = f.linhas[i];
            Cruzada.append();
            const auto definir = [this](const QString &nome, const QVariant &v) { Cruzada.fieldByName(nome).setValue(v); };
            // The strip's number is part of the group, as in "12|0" and "12|1", so the report
            // closes one strip with its totals and opens the next with new titles. The monthly
            // tables, without a group text, give "|0" and "|1".
            definir(QStringLiteral("Grupo"), f.grupo + u'|' + QString::number(f.faixa));
            if (diario) {
                const QVariantList &g = doGrupo[f.grupo];
                int k = 0;
                // The names follow the order in which doGrupo was filled; a field added there must
                // be added here at the same place.
                for (const char *c : {"Veiculo", "Prefixo", "Descrição", "Unidade", "Rodado", "Dias", "Media"})
                    definir(QString::fromUtf8(c), g.value(k++));
                k = 0;
                // The same order as the daily line built above, and also the order by which the
                // lines were sorted.
                for (const char *c : {"Data", "Odômetro", "Acumulado", "Modo"})
                    definir(QString::fromUtf8(c), l.value(k++));
                definir(QStringLiteral("Medias"), comMedias ? QString::fromUtf8("Médias de reposição por Hora/KM:") : QString());
            } else {
                int k = 0;
                for (const char *c : {"Veiculo", "Prefixo", "Descrição", "Acumulado", "Horas"})
                    definir(QString::fromUtf8(c), l.value(k++));
            }
            // Runs over the columns this strip really has. In a short last strip the remaining
            // numbered fields are left unset.
            for (size_t c = 0; c < f.colunas.size(); ++c) {
                // The fields are numbered from 1, the vectors from 0.
                const QString n = QString::number(c + 1);
                definir(QStringLiteral("Codigo") + n, f.colunas[c].codigo);
                definir(QStringLiteral("Titulo") + n, f.colunas[c].descricao);
                definir(QStringLiteral("Qtde") + n, texto(f.celulas[i][c], 2));
                // The strip's total is written on each of its records, because the footer prints
                // this text directly: the quantities are text and the report has nothing to add
                // up.
                definir(QStringLiteral("Total") + n, texto(totais[c], 2));
                if (medias[c]) {
                    definir(QStringLiteral("MediaQtde") + n, QStringLiteral("Qtde ") + texto(medias[c]->qtde, 2));
                    // Four decimals, since an average per hour or kilometre is small: 12 over
                    // 4,800 is 0,0025 and would vanish with two.
                    definir(QStringLiteral("MediaMedia") + n, QString::fromUtf8("Média ") + texto(medias[c]->media, 4));
                }
            }
            Cruzada.post();
        }
    }
    Cruzada.first();
}

// Draws the page for the cross table: the fixed columns on the left, then as many compartment
// columns as a strip holds. The memos point to the numbered fields, so ColunasPorFaixa must be set
// before this runs.
void TRelatorioDeCombustivelVisualizacao::MontarLeiauteCruzado(const TDescricaoDoMembro &d)
{
    const bool diario = d.membro == Membro::ConsumoDiario;
    const double largura = 540;
    report::Page &pagina =
        modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait, QString::fromUtf8(d.titulo), largura);
    modelos::OpcoesNoTitulo(pagina, largura, 46, 26);
    const auto negrito = [](report::Memo &m) -> report::Memo & {
        QFont f = m.font();
        f.setBold(true);
        m.setFont(f);
        return m;
    };
    const auto aDireita = [](report::Memo &m) -> report::Memo & {
        m.setAlignment(Qt::AlignRight | Qt::AlignTop);
        return m;
    };
    const report::DisplayFormat numero = report::DisplayFormat::number(QStringLiteral("#,##0.00"));
    const report::DisplayFormat dia = report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy"));
    const TColunaDoRelatorio &ultima = d.colunas.back();
    // The compartments begin 2 after the last fixed column: at 262 in the monthly tables and at
    // 214 on the daily sheet.
    const double inicio = ultima.x + ultima.largura + 2;
    // Rounded down to a whole width: (540 - 262) / 4 = 69.5 gives 69, and (540 - 214) / 5 = 65.2
    // gives 65. The strip therefore stays within the page.
    const double coluna = std::floor((largura - inicio) / ColunasPorFaixa);
    // k counts from 1, like the field names, so the first column falls on the starting point.
    const auto xDaColuna = [&](int k) { return inicio + (k - 1) * coluna; };
    const double topo = 80;
    // a strip of columns begins with its titles: the compartment's code over its description
    const double titulos = diario ? 16 : 2;
    report::Band &grupo = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndGrupo"), QRectF(0, topo, largura, titulos + 26));
    // Breaks on the group and strip together, which prints the titles again for each strip of the
    // same equipment.
    grupo.setCondition(Campo("Grupo"));
    if (diario)
        negrito(grupo.addMemo(QStringLiteral("GrupoTitulo"), QRectF(0, 2, largura, 12),
                              Campo("Prefixo") + QStringLiteral(" - ") + Campo("Descrição") + QString::fromUtf8("   Total rodado no período: ")
                                  + Campo("Rodado") + u' ' + Campo("Unidade") + QStringLiteral("   Dias Totais: ") + Campo("Dias")
                                  + QString::fromUtf8("   Média: ") + Campo("Media") + u' ' + Campo("Unidade") + QStringLiteral("/dia")));
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, topo + titulos + 28, largura, 13));
    dados.setDataset(kCampo);
    for (const TColunaDoRelatorio &c : d.colunas) {
        report::Memo &t = negrito(grupo.addMemo(QStringLiteral("Cab") + QLatin1String(c.nome), QRectF(c.x, titulos + 12, c.largura, 12), QString::fromUtf8(c.titulo)));
        report::Memo &m = dados.addMemo(QStringLiteral("Det") + QLatin1String(c.nome), QRectF(c.x, 0, c.largura, 12), Campo(c.campo));
        // The date is the one fixed column that needs a day format; here the name is compared
        // whole, unlike in the plain listings.
        m.setDisplayFormat(c.numero ? numero : QByteArray(c.campo) == "Data" ? dia : report::DisplayFormat{});
        if (c.numero) {
            aDireita(t);
            aDireita(m);
        }
    }
    // Closes each strip with its totals, already computed as text by MontarCruzada.
    report::Band &rodape = pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotal"), QRectF(0, topo + titulos + 44, largura, 16));
    negrito(rodape.addMemo(QStringLiteral("CabTotal"), QRectF(0, 2, 70, 12), QStringLiteral("Total")));
    report::Band *medias = nullptr;
    if (diario) {
        // the averages under their compartments; they begin a page of their own rather than
        // start at its foot
        medias = &pagina.addBand(report::BandType::Child, QStringLiteral("bndMedias"), QRectF(0, topo + titulos + 62, largura, 26));
        medias->setMinimumSpace(kEspacoDasMedias);
        // Ties the averages to the totals, so that they come right after the strip they belong to.
        rodape.setChildBand(medias->name());
        medias->addMemo(QStringLiteral("GruMedias"), QRectF(0, 0, inicio - 2, 12), Campo("Medias"));
    }
    // Each pass lays one compartment's column through all the bands at the same x, so that code,
    // description, quantity, total and averages stand in one line.
    for (int k = 1; k <= ColunasPorFaixa; ++k) {
        const QString n = QString::number(k);
        const double x = xDaColuna(k);
        // The joined name is a temporary that lasts until the end of the statement; Campo makes
        // its own text from it before then.
        aDireita(negrito(grupo.addMemo(QStringLiteral("CabCodigo") + n, QRectF(x, titulos, coluna - 2, 12), Campo(("Codigo" + n.toStdString()).c_str()))));
        aDireita(negrito(grupo.addMemo(QStringLiteral("CabTitulo") + n, QRectF(x, titulos + 12, coluna - 2, 12), Campo(("Titulo" + n.toStdString()).c_str()))));
        aDireita(dados.addMemo(QStringLiteral("DetQtde") + n, QRectF(x, 0, coluna - 2, 12), Campo(("Qtde" + n.toStdString()).c_str())));
        // Shows the stored text and not a sum expression, since the quantity fields hold formatted
        // text.
        aDireita(negrito(rodape.addMemo(QStringLiteral("GruQtde") + n, QRectF(x, 2, coluna - 2, 12), Campo(("Total" + n.toStdString()).c_str()))));
        if (medias) {
            aDireita(medias->addMemo(QStringLiteral("MedQtde") + n, QRectF(x, 0, coluna - 2, 12), Campo(("MediaQtde" + n.toStdString()).c_str())));
            aDireita(medias->addMemo(QStringLiteral("MedMedia") + n, QRectF(x, 12, coluna - 2, 12), Campo(("MediaMedia" + n.toStdString()).c_str())));
        }
    }
}

// Builds the options page from the report's description: each flag adds its own controls, and
// controls that are not created stay null, which the other methods test. The remembered values are
// restored at the very end, over the defaults set along the way.
TRelatorioDeCombustivel::TRelatorioDeCombustivel(Membro membro, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), Descricao(DescricaoDoMembro(membro))
{
    setObjectName(QLatin1String(Descricao.nome));
    setWindowTitle(QString::fromUtf8(Descricao.titulo));
    if (ModuloDados) {
        // the report's own columns offered to the filter; no rows
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        // the daily sheet's filter chooses the equipment, so it offers the equipment's fields
        const char *campos = Descricao.membro == Membro::ConsumoDiario ? kEquipamentosDoConsumoDiario : Descricao.sql;
        // The WHERE mark must be filled before SemMarcas, which would delete it. With the
        // condition 1=0 the query returns its columns and no rows, and the columns are what the
        // filter needs to know.
        Campos.setSql(SemMarcas(ComDistancia(QString::fromUtf8(campos)).replace(QStringLiteral("/*WHERE*/"), QStringLiteral("where 1=0"))));
        // The query opens even though it returns nothing, so each parameter needs a value of a
        // fitting type: a text for the place and the unit, a date for the others. The values
        // themselves have no effect.
        for (db::Param &p : Campos.params())
            p.setValue(p.name() == u"Local" || p.name() == u"UnidadeAuxiliar" ? QVariant(QStringLiteral("N"))
                                                                             : QVariant(QDateTime(QDate(2000, 1, 1), QTime(0, 0))));
        Campos.open();
    }
    auto *caixa = new QGridLayout;
    int linha = 0;
    if (Descricao.periodo) {
        edtDataini = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtDataini"));
        edtDatafim = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtDatafim"));
        // The server's date goes before this computer's, which may be set wrong. The default
        // period runs from the first of that month to today.
        const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
        edtDataini->setDate(QDate(hoje.year(), hoje.month(), 1));
        edtDatafim->setDate(hoje);
        auto *de = new QLabel(Descricao.membro == Membro::ConsumoElevado ? QStringLiteral("De") : QString::fromUtf8("Período de:"), pgnOpcoes);
        de->setBuddy(edtDataini);
        auto *ate = new QLabel(Descricao.membro == Membro::ConsumoElevado ? QString::fromUtf8("Até") : QString::fromUtf8("até:"), pgnOpcoes);
        ate->setBuddy(edtDatafim);
        if (Descricao.membro == Membro::ControleDeViagens) {
            // the trips' period sits in its own frame: start "até" end
            de->hide();
            ate->setText(QString::fromUtf8("até"));
            auto *grupo = new QGroupBox(QString::fromUtf8(" Período "), pgnOpcoes);
            grupo->setObjectName(QStringLiteral("gbxPeriodo"));
            auto *h = new QHBoxLayout(grupo);
            h->addWidget(edtDataini);
            h->addWidget(ate);
            h->addWidget(edtDatafim);
            caixa->addWidget(grupo, linha++, 0, 1, 2);
        } else {
            auto *h = new QHBoxLayout;
            h->addWidget(de);
            h->addWidget(edtDataini);
            h->addWidget(ate);
            h->addWidget(edtDatafim);
            caixa->addLayout(h, linha++, 0, 1, 2);
        }
        // Dates are remembered as ISO text, which does not depend on the language. A stored text
        // that is not a date is ignored and the default stays.
        for (QDateEdit *e : {edtDatafim, edtDataini})
            Memoria.addText(e->objectName() + QStringLiteral(".Date"), [e] { return e->date().toString(Qt::ISODate); }, [e](const QString &s) {
                if (const QDate v = QDate::fromString(s, Qt::ISODate); v.isValid())
                    e->setDate(v);
            });
    }
    if (Descricao.apenasConsumo) {
        cbxApenasConsumo = new QCheckBox(QStringLiteral("Apenas consumo"), pgnOpcoes);
        cbxApenasConsumo->setObjectName(QStringLiteral("cbxApenasConsumo"));
        caixa->addWidget(cbxApenasConsumo, linha++, 0, 1, 2);
        // The lambdas take this copy of the pointer, so they hold the control itself and do not
        // need the form.
        QCheckBox *c = cbxApenasConsumo;
        Memoria.addText(QStringLiteral("cbxApenasConsumo.Checked"), [c] { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); },
                        [c](const QString &s) { c->setChecked(s == u"1"); });
    }
    // What is typed here is not handed to Memoria, so unlike the place it starts out empty each
    // time.
    if (Descricao.veiculo) {
        edtVeiculo = new QLineEdit(pgnOpcoes);
        edtVeiculo->setObjectName(QStringLiteral("edtVeiculo"));
        auto *l = new QLabel(QString::fromUtf8("Veículo"), pgnOpcoes);
        l->setBuddy(edtVeiculo);
        caixa->addWidget(l, linha, 0);
        caixa->addWidget(edtVeiculo, linha++, 1);
    }
    if (Descricao.local) {
        edtLocal = new QLineEdit(pgnOpcoes);
        edtLocal->setObjectName(QStringLiteral("edtLocal"));
        auto *l = new QLabel(QStringLiteral("Local"), pgnOpcoes);
        l->setBuddy(edtLocal);
        caixa->addWidget(l, linha, 0);
        caixa->addWidget(edtLocal, linha++, 1);
        QLineEdit *e = edtLocal;
        Memoria.addText(QStringLiteral("edtLocal.Text"), [e] { return e->text(); }, [e](const QString &s) { e->setText(s); });
    }
    // Hiding the filter goes together with AplicarFiltroNaQueryPrincipal, which takes an empty
    // filter for this report; a text left in the hidden box has no effect.
    if (Descricao.membro == Membro::Comboio) {
        // the place is the listing's only choice
        for (QWidget *w : {static_cast<QWidget *>(memFiltro), static_cast<QWidget *>(btnFiltro), static_cast<QWidget *>(cbxIgnorarFiltro),
                           static_cast<QWidget *>(pgnOpcoes->findChild<QLabel *>(QStringLiteral("lblFiltro")))})
            if (w)
                w->hide();
    }
    // A second query in the description marks the daily sheet, the one report with equipment,
    // lubrication type and averages.
    if (Descricao.sqlDasLubrificacoes) {
        if (ModuloDados) {
            qryEquipamentos.setConnection(&ModuloDados->Empresa);
            qryEquipamentos.setLockType(db::LockType::ReadOnly);
            qryEquipamentos.setSql(QString::fromUtf8("select Prefixo, Descrição from Equipamentos order by Prefixo"));
            qryEquipamentos.open();
        }
        // Ties a typed code to a list of descriptions, both fed by the query opened above. The two
        // controls are kept in members, since the methods below read the code from them.
        auto *equipamento = new TCodigoComLista(pgnOpcoes, QStringLiteral("edtEquipamento"), QStringLiteral("cbxEquipamento"), qryEquipamentos,
                                                QStringLiteral("Prefixo"), QString::fromUtf8("Descrição"));
        equipamento->Recarregar();
        edtEquipamento = equipamento->edtCodigo;
        cbxEquipamento = equipamento->cbxLista;
        auto *l = new QLabel(QStringLiteral("Equipamento"), pgnOpcoes);
        l->setBuddy(edtEquipamento);
        // the compartment is offered to the filter beside the equipment's fields
        CamposExtras << QStringLiteral("COMPARTMOD.Compartimento");
        auto *linhaDoEquipamento = new QHBoxLayout;
        linhaDoEquipamento->addWidget(edtEquipamento);
        linhaDoEquipamento->addWidget(cbxEquipamento, 1);
        caixa->addWidget(l, linha, 0);
        caixa->addLayout(linhaDoEquipamento, linha++, 1);
        cbxApenasLubrificacoes = new QCheckBox(QString::fromUtf8("Apenas lubrificações e abastecimentos"), pgnOpcoes);
        cbxApenasLubrificacoes->setObjectName(QStringLiteral("cbxApenasLubrificacoes"));
        caixa->addWidget(cbxApenasLubrificacoes, linha++, 0, 1, 2);
        cbxTipoLubrificacao = new QComboBox(pgnOpcoes);
        cbxTipoLubrificacao->setObjectName(QStringLiteral("cbxTipoLubrificacao"));
        // The positions matter: 0 is all, 1 'R' and 2 'T', both in the condition and in the
        // printed description.
        cbxTipoLubrificacao->addItems({QStringLiteral("Todos"), QString::fromUtf8("Reposição"), QStringLiteral("Troca")});
        auto *t = new QLabel(QString::fromUtf8("Tipo de lubrificação"), pgnOpcoes);
        t->setBuddy(cbxTipoLubrificacao);
        caixa->addWidget(t, linha, 0);
        caixa->addWidget(cbxTipoLubrificacao, linha++, 1);
        // Starts disabled to agree with the unticked box; the signals below are not sent for the
        // initial state.
        cbxTipoLubrificacao->setEnabled(false);
        // a type needs the lubrications only; unticked, every type
        connect(cbxApenasLubrificacoes, &QCheckBox::toggled, this, [this](bool marcado) {
            cbxTipoLubrificacao->setEnabled(marcado);
            if (!marcado)
                cbxTipoLubrificacao->setCurrentIndex(0);
        });
        connect(cbxTipoLubrificacao, &QComboBox::currentIndexChanged, this, [this](int i) {
            if (i > 0)
                cbxApenasLubrificacoes->setChecked(true);
            cbxApenasLubrificacoes->setEnabled(i == 0);
        });
    }
    if (Descricao.estoque) {
        edtData = new QDateTimeEdit(pgnOpcoes);
        edtData->setObjectName(QStringLiteral("edtData"));
        edtData->setCalendarPopup(true);
        auto *l = new QLabel(QStringLiteral("Data"), pgnOpcoes);
        l->setBuddy(edtData);
        caixa->addWidget(l, linha, 0);
        caixa->addWidget(edtData, linha++, 1);
        cbxConsiderarHora = new QCheckBox(QStringLiteral("Considerar &hora"), pgnOpcoes);
        cbxConsiderarHora->setObjectName(QStringLiteral("cbxConsiderarHora"));
        cbxEstoqueAtual = new QCheckBox(QStringLiteral("Estoque &atual"), pgnOpcoes);
        cbxEstoqueAtual->setObjectName(QStringLiteral("cbxEstoqueAtual"));
        cbxUnidadeAuxiliar = new QCheckBox(QStringLiteral("&Usar unidade auxiliar"), pgnOpcoes);
        cbxUnidadeAuxiliar->setObjectName(QStringLiteral("cbxUnidadeAuxiliar"));
        // The three boxes share their setup: a row each, a remembered "1" or "0", and a refresh of
        // the date control when one is changed.
        for (QCheckBox *c : {cbxConsiderarHora, cbxEstoqueAtual, cbxUnidadeAuxiliar}) {
            caixa->addWidget(c, linha++, 0, 1, 2);
            Memoria.addText(c->objectName() + QStringLiteral(".Checked"), [c] { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); },
                            [c](const QString &s) { c->setChecked(s == u"1"); });
            connect(c, &QCheckBox::toggled, this, [this] { AtualizarControlesDoEstoque(); });
        }
        QDateTimeEdit *e = edtData;
        // The ISO text keeps the seconds, so a remembered moment comes back as it was shown; an
        // invalid text leaves the current moment.
        Memoria.addText(QStringLiteral("edtData.DateTime"), [e] { return e->dateTime().toString(Qt::ISODate); }, [e](const QString &s) {
            if (const QDateTime v = QDateTime::fromString(s, Qt::ISODate); v.isValid())
                e->setDateTime(v);
        });
        // Set before the remembered values are restored, so it holds only where nothing was
        // stored.
        edtData->setDateTime(ModuloDados ? ModuloDados->ObterDataHoraServidor() : QDateTime::currentDateTime());
        AtualizarControlesDoEstoque();
    }
    caixa->setColumnStretch(2, 1);
    // Placed in the page's own grid below what is already there. If the page had another kind of
    // layout, the options would not be added to it.
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addLayout(caixa, 4, 0, 1, 2);
    Inicializar();
    if (Descricao.estoque)
        AtualizarControlesDoEstoque();
    // the report keeps its own order
    clbCampos->hide();
    lblOrdem->hide();
    // Runs last, when the controls and their connections exist: restoring a tick also enables or
    // disables the controls that depend on it.
    RestaurarMemorias();
}

// Keeps the date controls in step with the boxes. The current stock ignores the date, so both the
// date and the hour choice are disabled.
void TRelatorioDeCombustivel::AtualizarControlesDoEstoque()
{
    // The reports without stock have none of these controls.
    if (!edtData)
        return;
    const bool atual = cbxEstoqueAtual->isChecked();
    edtData->setEnabled(!atual);
    cbxConsiderarHora->setEnabled(!atual);
    // The format hides the time but does not erase it from the control. MomentoDoEstoque is what
    // drops it when the hour is not to be considered.
    edtData->setDisplayFormat(cbxConsiderarHora->isChecked() ? QStringLiteral("dd/MM/yyyy HH:mm:ss") : QStringLiteral("dd/MM/yyyy"));
}

// Gives the moment the stock refers to: now, the typed date with its time, or the typed date at
// midnight. It reads the stock report's boxes and must not be called for the others.
QDateTime TRelatorioDeCombustivel::MomentoDoEstoque() const
{
    // the stored date may be old: the current stock is the server's now
    if (cbxEstoqueAtual->isChecked())
        return ModuloDados ? ModuloDados->ObterDataHoraServidor() : QDateTime::currentDateTime();
    // Tested after the current stock, which wins even when this box stays ticked while disabled.
    if (cbxConsiderarHora->isChecked())
        return edtData->dateTime();
    return QDateTime(edtData->date(), QTime(0, 0));
}

// The text that tells the reader which choices the report was made with. Reports without options
// of their own return an empty text.
QString TRelatorioDeCombustivel::DescricaoDasOpcoes()
{
    const auto dia = [](QDateEdit *e) { return e->date().toString(QStringLiteral("dd/MM/yyyy")); };
    switch (Descricao.membro) {
    case Membro::ConsumoMensal:
    case Membro::ConsumoMensalPorHora:
        return QString::fromUtf8("Período de: ") + dia(edtDataini) + QString::fromUtf8(" até: ") + dia(edtDatafim) + QStringLiteral("\r\n")
               + (cbxApenasConsumo->isChecked() ? QStringLiteral("Mostrando apenas consumo.\r\n") : QString::fromUtf8("Mostrando totalização.\r\n"));
    case Membro::ValorEstoqueCombustivel:
        // The tests stand in the same order as in MomentoDoEstoque, so the printed date matches
        // the one the query uses.
        return QStringLiteral("Data: ")
               + (cbxEstoqueAtual->isChecked()       ? QStringLiteral("Atual")
                  : cbxConsiderarHora->isChecked() ? edtData->dateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                                                   : edtData->date().toString(QStringLiteral("dd/MM/yyyy")))
               + (cbxUnidadeAuxiliar->isChecked() ? QStringLiteral("\r\nValores apresentados usando unidade auxiliar") : QString());
    case Membro::ConsumoDiario: {
        // Indexed by the position in the list of types. qBound keeps the index within the three
        // texts: a list without a selection gives -1 and reads as 0, all types.
        static const char *const tipos[] = {"Mostrando todos os tipos de lubrificação.\r\n", "Mostrando apenas reposições.\r\n",
                                            "Mostrando apenas trocas.\r\n"};
        const QString prefixo = edtEquipamento->text().trimmed();
        QString equipamento = QStringLiteral("Todos os equipamentos");
        // An empty code means all the equipment, just as the query then gets no condition for it.
        if (!prefixo.isEmpty()) {
            QString descricao;
            if (ModuloDados) {
                db::Dataset q;
                q.setConnection(&ModuloDados->Empresa);
                q.setLockType(db::LockType::ReadOnly);
                q.setSql(QString::fromUtf8("select Descrição from Equipamentos where Prefixo = :Prefixo"));
                q.paramByName(QStringLiteral("Prefixo")).setValue(prefixo);
                q.open();
                // A code that is not registered leaves the description empty; the text still shows
                // what was typed.
                if (!q.isEmpty())
                    descricao = q.field(0).asString();
            }
            equipamento = QStringLiteral("Equipamento: ") + prefixo + QStringLiteral(" - ") + descricao;
        }
        return QString::fromUtf8("Período de: ") + dia(edtDataini) + QString::fromUtf8(" até: ") + dia(edtDatafim) + QStringLiteral("\r\n")
               + QString::fromUtf8(tipos[qBound(0, cbxTipoLubrificacao->currentIndex(), 2)]) + equipamento;
    }
    case Membro::ControleDeViagens:
        return QString::fromUtf8("Período: ") + dia(edtDataini) + QString::fromUtf8(" até ") + dia(edtDatafim);
    case Membro::ConsumoElevado:
        return QString::fromUtf8("Período de: ") + dia(edtDataini) + QStringLiteral(" até: ") + dia(edtDatafim);
    case Membro::PorVeiculo: {
        QString descricao;
        bool ok = false;
        // The name is looked up only for a whole number. Other text is printed as typed here, and
        // PassarParametros is the one that refuses it.
        const int v = edtVeiculo->text().trimmed().toInt(&ok);
        if (ok && ModuloDados) {
            db::Dataset q;
            q.setConnection(&ModuloDados->Empresa);
            q.setLockType(db::LockType::ReadOnly);
            q.setSql(QString::fromUtf8("select Descrição from Veículo where Veículo = :Veiculo"));
            q.paramByName(QStringLiteral("Veiculo")).setValue(v);
            q.open();
            if (!q.isEmpty())
                descricao = q.field(0).asString();
        }
        return QString::fromUtf8("Período: de ") + dia(edtDataini) + QString::fromUtf8(" até ") + dia(edtDatafim) + QStringLiteral("\r\n")
               + QString::fromUtf8("Veículo: ") + edtVeiculo->text().trimmed() + QStringLiteral(" - ") + descricao;
    }
    case Membro::Comboio: {
        QString descricao;
        if (ModuloDados) {
            db::Dataset q;
            q.setConnection(&ModuloDados->Empresa);
            q.setLockType(db::LockType::ReadOnly);
            q.setSql(QStringLiteral("select DESCLOC from LOCAL where LOCAL = :Local"));
            // The place is bound as text, trimmed the same way as for the listing, so the
            // description and the rows refer to the same place.
            q.paramByName(QStringLiteral("Local")).setValue(edtLocal->text().trimmed());
            q.open();
            if (!q.isEmpty())
                descricao = q.field(0).asString();
        }
        return QStringLiteral("Local: ") + edtLocal->text().trimmed() + QStringLiteral(" - ") + descricao;
    }
    default:
        return QString();
    }
}

// Creates the preview for the chosen report. The form reaches it again through
// ObterTelaDeVisualizacao to set its query and parameters.
TVisualizacaoDeRelatorio *TRelatorioDeCombustivel::CriarTelaDeVisualizacao()
{
    // said and gone on: the listing of no place is empty
    if (edtLocal && edtLocal->text().trimmed().isEmpty())
        MensagemErro(QStringLiteral("Favor informar o local."));
    return new TRelatorioDeCombustivelVisualizacao(Descricao.membro, ui::mainWindow());
}

// Tells which dataset the filter and parameters belong to. In a cross table the report prints
// Cruzada, which has no query, so the rows' dataset must be named; the other reports use the
// common rule.
db::Dataset &TRelatorioDeCombustivel::ObterQueryPrincipal()
{
    if (auto *tela = qobject_cast<TRelatorioDeCombustivelVisualizacao *>(TelaDeVisualizacao); tela && tela->ColunasPorFaixa > 0)
        return tela->Linhas;
    return TRelatorioFrp::ObterQueryPrincipal();
}

// Builds the final SQL: it picks the query, replaces each mark with a condition or with nothing,
// and adds the order at the end. Typed values go in as parameters and are bound later by
// PassarParametros. The preview also receives what its averages query needs.
void TRelatorioDeCombustivel::AplicarFiltroNaQueryPrincipal()
{
    auto *tela = qobject_cast<TRelatorioDeCombustivelVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    // The box exists on the daily sheet alone, hence the test of the pointer first.
    const bool soLubrificacoes = cbxApenasLubrificacoes && cbxApenasLubrificacoes->isChecked();
    QString sql = ComDistancia(QString::fromUtf8(soLubrificacoes ? Descricao.sqlDasLubrificacoes : Descricao.sql));
    // fixed texts only at the marks; the typed values are bound
    QString modo;
    if (cbxApenasConsumo && cbxApenasConsumo->isChecked())
        modo = QString::fromUtf8("and it.ModoDeLubrificação = 'R'");
    // A chosen type replaces the mode set above; position 1 is 'R' and position 2 is 'T'. The
    // first test already ensures that the list of types exists.
    if (soLubrificacoes && cbxTipoLubrificacao->currentIndex() > 0)
        modo = cbxTipoLubrificacao->currentIndex() == 1 ? QString::fromUtf8("and it.ModoDeLubrificação = 'R'") : QString::fromUtf8("and it.ModoDeLubrificação = 'T'");
    sql.replace(QStringLiteral("/*modo*/"), modo);
    // The averages must follow the same mode as the rows, so the preview keeps the text until its
    // dataset opens.
    tela->ModoDasMedias = modo;
    // Only the parameter's name enters the text. Its presence later tells PassarParametros, and
    // the averages query, that an equipment was typed.
    sql.replace(QStringLiteral("/*equipamento*/"),
                edtEquipamento && !edtEquipamento->text().trimmed().isEmpty() ? QStringLiteral("and eq.Prefixo = :Equipamento") : QString());
    // An empty vehicle means no condition and no parameter, so the report then covers all of them.
    sql.replace(QStringLiteral("/*veiculo*/"), edtVeiculo && !edtVeiculo->text().trimmed().isEmpty() ? QString::fromUtf8("and d.Veículo = :Veiculo") : QString());
    // Values of an earlier filter would have no parameter in the new text.
    valoresDoFiltro_.clear();
    QString condicao;
    // The tank truck's list takes no filter, since its controls are hidden.
    const QString texto = Descricao.membro == Membro::Comboio ? QString() : TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked());
    const bool diario = Descricao.membro == Membro::ConsumoDiario;
    if (!texto.isEmpty()) {
        // the daily sheet's filter chooses the equipment: over its own fields, named by their tables
        TCondicaoParametrizada f = ParametrizarCondicao(MontarFiltroSQL(texto, diario ? CamposDoFiltro : CamposDoFiltroComExtras()));
        // A filter that yields no condition leaves both the query and the list of values as they
        // are.
        if (!f.texto.isEmpty()) {
            valoresDoFiltro_ = f.valores;
            if (diario) {
                // the place first: the branch's table is LOCAL
                f.texto.replace(QStringLiteral("[Local]"), QStringLiteral("[Equipamentos].[Local]"), Qt::CaseInsensitive);
                // The order explained: this step writes [LOCAL], which the replacement above,
                // blind to case, would match as [Local] and turn into
                // [Equipamentos].[Local].[FILIAL].
                f.texto.replace(QStringLiteral("[FILIAL]"), QStringLiteral("[LOCAL].[FILIAL]"), Qt::CaseInsensitive);
                f.texto.replace(QStringLiteral("[Modelo]"), QStringLiteral("[Equipamentos].[Modelo]"), Qt::CaseInsensitive);
                // The condition lands in each branch of the daily query, so fuellings and readings
                // are limited to the same equipment as the lubrications.
                sql.replace(QStringLiteral("/*equipamentos*/"), QString::fromUtf8(kSelecaoDosEquipamentos).arg(f.texto));
            } else {
                condicao = QStringLiteral(" where (") + f.texto + u')';
            }
        }
    }
    // The mark stands outside the inner query, so the filter speaks of the report's own column
    // names. For the daily sheet the text is empty, because its filter went inside.
    sql.replace(QStringLiteral("/*WHERE*/"), condicao);
    // Clears the mark when no equipment filter took its place.
    sql.replace(QStringLiteral("/*equipamentos*/"), QString());
    // the same text over the compartment alone narrows the internal documents' items, on the
    // sheet and in the averages; the fuellings and the readings have no compartment
    tela->FiltroDasMedias = {};
    QString compartimento;
    if (!texto.isEmpty() && diario) {
        // The same typed text is read again, this time with the compartment as its one field. The
        // values get a name of their own, because both conditions end up as parameters of the same
        // query.
        TCondicaoParametrizada f =
            ParametrizarCondicao(MontarFiltroSQL(texto, QStringLiteral("COMPARTMOD.Compartimento"), false), QStringLiteral("FiltroDoCompartimento"));
        // Inside the queries the table is known by its alias cm, so the full name has to give way
        // before the text is used.
        f.texto.replace(QStringLiteral("COMPARTMOD.Compartimento"), QStringLiteral("cm.Compartimento"));
        tela->FiltroDasMedias = f;
        if (!f.texto.isEmpty()) {
            compartimento = QStringLiteral("and (") + f.texto + u')';
            // Appended to the equipment filter's values, so that PassarParametros binds the two
            // sets together.
            valoresDoFiltro_ += f.valores;
        }
    }
    // In the full daily query the mark also stands inside the exists test of the external
    // fuellings. A vehicle's fuellings are thus kept when it has an internal document with that
    // compartment in the period, or a meter reading.
    sql.replace(QStringLiteral("/*compartimento*/"), compartimento);
    db::Dataset &q = tela->Linhas;
    // Closed before its text changes. The parameters follow from the new text and need their
    // values again.
    q.close();
    q.setSql(sql + u'\n' + QString::fromUtf8(Descricao.ordem));
}

// Binds the values that the final SQL asks for. Most are looked up first, because a parameter
// exists only where its condition was put in.
void TRelatorioDeCombustivel::PassarParametros()
{
    auto *tela = qobject_cast<TRelatorioDeCombustivelVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    db::Dataset &q = tela->Linhas;
    if (Descricao.periodo) {
        // The query has two ends for the period: DataFim, midnight at the start of the last day,
        // for the database functions, and DataLimite, the next midnight, for the documents. For a
        // period up to 31 January the limit is 1 February 00:00 with "less than", so a document of
        // the 31st at 23:59 is included.
        if (db::Param *p = q.params().find(QStringLiteral("DataIni")))
            p->setValue(QDateTime(edtDataini->date(), QTime(0, 0)));
        if (db::Param *p = q.params().find(QStringLiteral("DataFim")))
            p->setValue(QDateTime(edtDatafim->date(), QTime(0, 0)));
        // the last day whole
        if (db::Param *p = q.params().find(QStringLiteral("DataLimite")))
            p->setValue(QDateTime(edtDatafim->date().addDays(1), QTime(0, 0)));
    }
    // Present only when something was typed, so an empty box does not reach the conversion and is
    // not refused.
    if (db::Param *p = q.params().find(QStringLiteral("Veiculo"))) {
        bool ok = false;
        const int v = edtVeiculo->text().trimmed().toInt(&ok);
        // Text that is not a whole number stops the report here with a message, before the query
        // runs.
        if (!ok)
            throw EErro(QString::fromUtf8("Veículo inválido: ") + edtVeiculo->text().trimmed());
        p->setValue(v);
    }
    if (db::Param *p = q.params().find(QStringLiteral("Local")))
        p->setValue(edtLocal ? edtLocal->text().trimmed() : QString());
    // The condition that brings this parameter is added only when the equipment box exists and is
    // filled, so the pointer needs no test.
    if (db::Param *p = q.params().find(QStringLiteral("Equipamento")))
        p->setValue(edtEquipamento->text().trimmed());
    if (Descricao.estoque) {
        // the stock and cost before the day after, so through the moment's day
        const QDateTime momento = MomentoDoEstoque();
        // Both parameters belong to the stock query without conditions, so they are taken
        // directly. A stock of 10 May is asked for as what stood before 11 May; with the hour
        // considered, the moment keeps its time and moves one day.
        q.paramByName(QStringLiteral("DataSeguinte")).setValue(momento.addDays(1));
        q.paramByName(QStringLiteral("UnidadeAuxiliar")).setValue(cbxUnidadeAuxiliar->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    }
    // The conditions are already in the SQL, so the text is left empty and just the values are
    // passed.
    if (!valoresDoFiltro_.isEmpty())
        PassarValoresDoFiltro(q, TCondicaoParametrizada{QString(), valoresDoFiltro_});
}

namespace {

// Opens one report's form and is the last stop for errors: an EAbort ends it silently, other
// standard exceptions are shown to the user. EAbort stands first because the first handler that
// fits is taken.
void Abrir(Membro membro, std::unique_ptr<TSolicitante> solicitante)
{
    try {
        // The form gets the main window as its parent, and the requester moves into it; the
        // caller's pointer is empty afterwards.
        MostrarForm(new TRelatorioDeCombustivel(membro, ui::mainWindow(), std::move(solicitante)));
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}

}

// This and the functions below are the entry points, one per report. They differ in the code they
// hand to Abrir, which also deals with the errors, so a caller needs no handler for these.
void AbrirRelatorioConsumoMensal(std::unique_ptr<TSolicitante> solicitante)
{
    Abrir(Membro::ConsumoMensal, std::move(solicitante));
}

void AbrirRelatorioConsumoMensalPorHora(std::unique_ptr<TSolicitante> solicitante)
{
    Abrir(Membro::ConsumoMensalPorHora, std::move(solicitante));
}

void AbrirRelatorioConsumoElevado(std::unique_ptr<TSolicitante> solicitante)
{
    Abrir(Membro::ConsumoElevado, std::move(solicitante));
}

void AbrirHistoricoDeAbastecimentosInternos(std::unique_ptr<TSolicitante> solicitante)
{
    Abrir(Membro::HistoricoInterno, std::move(solicitante));
}

void AbrirRelatorioHistoricoAbastecimentoExterno(std::unique_ptr<TSolicitante> solicitante)
{
    Abrir(Membro::HistoricoExterno, std::move(solicitante));
}

void AbrirTotaisDeAbastecimentosExternos(std::unique_ptr<TSolicitante> solicitante)
{
    Abrir(Membro::TotaisExternos, std::move(solicitante));
}

void AbrirAbastecimentosPorVeiculo(std::unique_ptr<TSolicitante> solicitante)
{
    Abrir(Membro::PorVeiculo, std::move(solicitante));
}

void AbrirAbastecimentosPorMotorista(std::unique_ptr<TSolicitante> solicitante)
{
    Abrir(Membro::PorMotorista, std::move(solicitante));
}

void AbrirRelatorioAbastecimentoComboio(std::unique_ptr<TSolicitante> solicitante)
{
    Abrir(Membro::Comboio, std::move(solicitante));
}

void AbrirRelatorioMediaDeConsumoPorViagem(std::unique_ptr<TSolicitante> solicitante)
{
    Abrir(Membro::MediaDeConsumoPorViagem, std::move(solicitante));
}

void AbrirRelatorioDeControleDeViagens(std::unique_ptr<TSolicitante> solicitante)
{
    Abrir(Membro::ControleDeViagens, std::move(solicitante));
}

void AbrirRelValorEstoqueCombustivel(std::unique_ptr<TSolicitante> solicitante)
{
    Abrir(Membro::ValorEstoqueCombustivel, std::move(solicitante));
}

// The daily sheet goes through the same opening as the others; what sets it apart comes from its
// entry in the table of descriptions.
void AbrirRelatorioConsumoDiario(std::unique_ptr<TSolicitante> solicitante)
{
    Abrir(Membro::ConsumoDiario, std::move(solicitante));
}
