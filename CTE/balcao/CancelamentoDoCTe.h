#pragma once
// "Cancelar CTe", "Inutilização" and "Carta de Correção" of the CT-e desk without widgets. A cancellation the
// authority accepted is posted first and its file "<key>-procCancCTe.xml" written after, whole
// or not at all. A disabled range is kept with its protocol in `InutilizacaoNFE` (pending) as
// soon as the authority accepts it, before its "NFE inutilizada" documents, so a failure while
// they are recorded is settled by running the step again on the same range, without a second
// request.
#include "CTE/balcao/EnvioDoCTe.h"

#include <QDate>
#include <QDateTime>
#include <functional>

namespace db {
class Connection;
}

namespace cte {

struct PedidoDoCancelamentoCTe {
    PedidoDoPassoCTe Passo;
    qint64 Numint = 0;
    QString Justificativa;
    QDateTime Agora; // the server's date and time
};

// Raises EErro with the operator's message when the CT-e may not be cancelled: its status is not
// "5", or its financial document is not cancelled in the system yet.
void VerificarCancelamentoCTe(db::Connection &empresa, qint64 idDadosNfe, qint64 numint);
// 101 cancels ("6"); 420 asks the query, whose 101 cancels with its protocol and answer; any
// other code stores nothing.
ResultadoDoPassoCTe CancelarCTe(db::Connection &empresa, const ServicoCTe &servico, const PedidoDoCancelamentoCTe &pedido);

struct PedidoDaInutilizacaoCTe {
    QString Filial, Local, CNPJ, Documento, Serie, Justificativa;
    QString NumeroInicial, NumeroFinal;
    QDate Data;      // typed in the dialog
    QDateTime Agora; // the server's
    ContextoCTe Contexto; // the branch's; "SCAN" for a series starting with "9"
    // Called before each number's document is saved; what it raises fails the recording.
    std::function<void(qint64 numero)> AntesDeGravar;
};

struct ResultadoDaInutilizacaoCTe {
    QStringList Painel;
    QString Resumo;
    QString Erro; // the recording's failure; empty when none
    int Documentos = 0;
    bool Chamou = false; // the authority was asked
};

// The first number of the range a document of the branch, type and (when given) series holds:
// the refusal naming it; empty when the range is free.
QString NumeroDoCTeJaUsado(db::Connection &empresa, const PedidoDaInutilizacaoCTe &pedido);
// Raises EErro for what stops the step before anything is sent (the range, a number in use);
// the authority's refusal and the recording's failure come back in the result.
ResultadoDaInutilizacaoCTe InutilizarCTe(db::Connection &empresa, const ServicoCTe &servico, const PedidoDaInutilizacaoCTe &pedido);

// The correction letter: the next sequence (1 when none yet) and the last text.
struct ProximaCartaCTe {
    int Sequencia = 1;
    QString Texto;
};
ProximaCartaCTe ProximaCartaDeCorrecaoCTe(db::Connection &empresa, qint64 idDadosNfe);

struct PedidoDaCartaCTe {
    PedidoDoPassoCTe Passo;
    QString CNPJ;       // the issuer's
    int Sequencia = 1;  // as proposed to the operator
    QString Texto;
    QDateTime Agora;    // the server's, with its offset
};
// From "5": 135 posts the text, sequence, protocol, moment and event, then writes
// "CCe#<n>_<key>-procEventoCTe.xml"; any other code stores nothing. A letter another desk
// recorded meanwhile refuses this one.
ResultadoDoPassoCTe EnviarCartaDeCorrecaoCTe(db::Connection &empresa, const ServicoCTe &servico, const PedidoDaCartaCTe &pedido);

} // namespace cte
