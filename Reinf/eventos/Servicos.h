#pragma once
// The services events: R-2010 per provider over the payable service documents of the month,
// R-2020 per taker over the receivable ones, each document with the social-security contribution
// withheld on its items. The documents are those of the branches that share the head office's
// CNPJ root, read for one apuração by its number.
#include "Reinf/eventos/Contribuinte.h"

#include <vector>

namespace reinf {

enum class LadoDosServicos { Tomados, Prestados };

// One service type of a document: its items' base and withheld contribution.
struct ServicoDaNota {
    QString TipoDeServico;  // REF.COD_SER_REINF; empty for an item without product
    double Base = 0;        // Σ BaseSegSocial × QTDE
    double Retido = 0;      // Σ ValorSegSocial × QTDE
    double Bruto = 0;       // Σ VALOR × QTDE
    QString Descricao;      // of the service type, from cod_ser_reinf; empty when it is not there
};

struct NotaDeServico {
    qint64 Numint = 0;
    QString Serie, Numero, Emissao;  // "0" for a document without series; "yyyy-mm-dd"
    double Total = 0;                // the document's TOTITENS
    QString Codigo;                  // CODDOC
    std::vector<ServicoDaNota> Servicos;
};

struct ParticipanteDosServicos {
    QString Inscricao;       // the provider's (or taker's) CGCCPF
    QString IndicadorCPRB;   // "1" when the provider opted for the CPRB
    std::vector<NotaDeServico> Notas;
    QString Nome;
};

// The withholding of a group of items: above 11 % of the base the principal is 11 % and the rest
// is the additional rate; the rate is the group's Σ withheld over its Σ base, in points with two
// places.
struct RetencaoDoGrupo {
    double Aliquota = 0;
    double Principal = 0;
    double AliquotaEspecial = 0;
    double Adicional = 0;
};
RetencaoDoGrupo RetencaoR2010(double base, double retido);

// The participants of the apuração's month, in the order of their inscription, each with its
// documents; the same inscription under two CPRB options is two participants.
std::vector<ParticipanteDosServicos> ParticipantesDosServicos(db::Connection &conexao, LadoDosServicos lado, qint64 interno);
// The same for a head office and the month of `mes`, as the listing reads them.
std::vector<ParticipanteDosServicos> ParticipantesDoMes(db::Connection &conexao, LadoDosServicos lado, const QString &matriz, const QDate &mes);

struct TotaisDoParticipante {
    double Bruto = 0, Base = 0, Principal = 0, Adicional = 0;
};
// The event's totals, the sums of its documents: each document's total once, however many
// service types it has.
TotaisDoParticipante TotaisDosServicos(LadoDosServicos lado, const ParticipanteDosServicos &participante);

// The text of one participant's event; `recibo` is the receipt of its last accepted event,
// which makes it a rectification.
QStringList MontarEventoDeServicos(LadoDosServicos lado, const LinhaDeValores &contribuinte, const ParticipanteDosServicos &participante,
                                   const QString &recibo);

}
