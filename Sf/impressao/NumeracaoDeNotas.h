#pragma once
// The numbers printed invoices, service documents and billing forms receive: handed out in
// memory while the print walks the documents, and written afterwards in one transaction that
// first makes sure nobody else took them meanwhile.
#include "Repositorio/core/Excecoes.h"

#include <QMap>
#include <QString>
#include <vector>

namespace db {
class Connection;
class Dataset;
}

namespace sf {

// How one mode of the issuing window numbers what it prints.
struct ModoDeNumeracao {
    int Modo = 0;
    bool Numera = false;              // "Numerar notas" offered
    bool Receber = true;              // DOCREC (true) or DOCPAG
    // Entry-register number written: 'S' always, 'N' never, 'O' by the installation option.
    char RegistroDeEntrada = 'N';
    // Entry register passed to the numbering routine by the mode's data form (same letters).
    char RegistroNaRotina = 'N';
    bool Retencoes = false;           // IRRFRecolhido / TFRecolhido marked
    bool EmissaoNotaFiscal = false;   // "EmissãoNotaFiscal" := 'P'
    // Shares the company's goods-invoice sequence: 'S', 'N', or 'P' when PARFN says so.
    char SequenciaDeMercadorias = 'N';
    int LinhaDaCondicao = -1;         // line of the main query the condition replaces; -1 appends
};
const ModoDeNumeracao &ModoDeNumeracaoDe(int modo);
// "AND ( DOCREC.NUMDOC IS NULL OR DOCREC.NUMDOC = 0 )" on the mode's side.
QString CondicaoDeNaoNumerados(const ModoDeNumeracao &m);

// The counters of one print and what they handed out.
struct TContadoresDeNumeracao {
    int ProximoNumeroNota = 1;
    int ProximoRegistroEntrada = 1;
    // NUMINT -> the NUMDOC the row had before the print (0 for none).
    QMap<int, int> NumerosAnteriores;
};

// The next number of the company's sequence as it stands now (0 when below 1), and the raw
// value read, which the registration compares against.
int ProximoNumeroDaEmpresa(db::Connection &empresa, int *lido = nullptr);

// The numbering routine: on the current row, a missing NUMDOC (and, with `registroDeEntrada`,
// RegistroDeEntrada) takes the next number; the row stays in memory (batch lock).
void NumerarDocumento(db::Dataset &documentos, bool registroDeEntrada, TContadoresDeNumeracao &contadores);

struct TRegistroDaNumeracao {
    bool Receber = true;
    bool RegistroDeEntrada = false;
    bool Retencoes = false;
    bool EmissaoNotaFiscal = false;
    // With the company's sequence: the counter read when the print began and the next free
    // number after it, both written under the same check.
    bool SequenciaDaEmpresa = false;
    int NumeroLidoDaEmpresa = 0;
    int ProximoNumero = 0;
};

// Raised when another workstation numbered the same documents or took the same numbers.
class ENumeracaoTomada : public EErro {
public:
    using EErro::EErro;
};
extern const char *const kNumeracaoTomada;

// Writes every row of `documentos` (from the first) with its number in one transaction on
// `conexao`; nothing is written when the check or any statement fails. Returns the rows written.
int RegistrarNumeracao(db::Connection &conexao, db::Dataset &documentos, const TRegistroDaNumeracao &registro,
                       const TContadoresDeNumeracao &contadores);

}
