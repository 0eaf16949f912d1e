#pragma once
// The service's status, the contingency's choices and the two repairs of an authorised note
// ("Gerar procNFe" and "Ajuste do Recibo") without widgets.
#include "nfe/servico/EnvioDaNota.h"

#include <span>

namespace nfe {

class CertificadoDigital;

// `consStatServ` of layout 4.00 for the state (letters or IBGE code), its answer read.
Resposta ConsultarStatusDoServico(const ContextoDoServico &contexto, const CertificadoDigital *certificado, const QString &uf);
// The answers of a service in operation: 107, and 113 (an SVC whose end is announced).
bool ServicoEmOperacao(int cStat);

// The contingency dialog's kinds and the emission type each gives (9: the NFC-e offline).
struct TipoDeContingencia {
    int Indice;
    const char *TipoEmissao;
    const char *Servico; // the SVC whose status is checked first; empty for none
};
std::span<const TipoDeContingencia> TiposDeContingencia();
const TipoDeContingencia *TipoDoIndice(int indice);
// The emission type of a row's mark ('N' or empty 1, 'S' 2, '3', '5', '6', '7', '9').
int TipoDeEmissaoDaMarca(const QString &marca);
// The kind of a row already in contingency, by its mark; -1 for a normal row. A row of the old
// SCAN ('3') goes on in SVC-AN, which took its place.
int IndiceDaMarca(const QString &marca);

extern const char *const kContingenciaNaoPermitida;
extern const char *const kSvcInativo;
// The guard of "Contingência": status 4 and over (9 excepted), or no number while "Numerar
// notas" is off, refuse, unless the row is an NFC-e offline ('9').
bool ContingenciaPermitida(int status, qint64 numdoc, bool numerarNotas, const QString &marca);

// "Ajuste do Recibo": 15 digits recorded as the record's receipt for "Buscar Resultado".
ResultadoDoPasso AjustarRecibo(db::Connection &empresa, qint64 idDadosNfe, const QString &recibo);

// "Gerar procNFe": the authorised file written again from the record (StatusSEFAZ 100 only; a
// record still holding the batch is refused) in the model's authorised folder, or the signed
// one when the branch has none, with the model's suffix.
struct PedidoDoProcNFe {
    qint64 IdDadosNfe = 0;
    bool NFCe = false;
    QString PastaDasAutorizadas, PastaDasAssinadas;
    bool TemPastaDasAutorizadasNFe = true; // DiretórioAutorizadas20 not null
};
extern const char *const kProcNFeDesatualizado;
ResultadoDoPasso RefazerProcNFe(db::Connection &empresa, const PedidoDoProcNFe &pedido);

} // namespace nfe
