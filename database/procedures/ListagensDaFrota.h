#pragma once
#include <QString>

// The functions the fleet's reports and listings call, on both engines:
// - FPrimeiroDiaDoMês(date): midnight of the first day of the date's month; null for null.
// - formatmask(code, mask, placeholder): each placeholder of the mask takes the code's next
//   character and the mask's other characters stand between them; the mask stops where the
//   code ends and what the code has beyond the mask follows it, so no character is lost.
// - ObterUltimaMovimentacaoVeiculo(Data), rows: each vehicle's latest dated RegMarcV row through
//   that day (the current day for null) with `Data`, `Medidor`, `Operacao`, `Tabela`,
//   `Id_Tabela`, `Veiculo`, `Modelo`, `Prefixo`, `Descricao`, `Dias` (whole days from that row's
//   day to the date) and `Filial` (of the vehicle's place); vehicles without one are left out.
// - EstatisticaOSC(), rows: per month of the calling connection's work rows (TabelaDeEstatisticasOSC),
//   `Data`, `Abertas`, `Fechadas`, `Pendentes` and `Percentual`, each accumulated from the first
//   month on (the percentage over 1 while none is opened).
namespace db {
class Connection;
}

namespace database {
// The temporary table of the corrective statistics' work rows of one logical connection: its
// own even where connections share a physical session.
QString TabelaDeEstatisticasOSC(const db::Connection *conexao);
}

namespace database {

QString FormatarComMascara(const QString &codigo, const QString &mascara, QChar marcador = u'X');
void RegistrarFuncoesDasListagensDaFrota();
QString FuncoesDasListagensDaFrotaPostgres();

}
