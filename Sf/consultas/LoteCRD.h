#pragma once
// The CRD batch: one situation given to a list of pending payables of a place and a period,
// the payables, their instalments and one history row each written together or not at all.
#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

namespace db {
class Connection;
}

namespace sf {

struct FiltroDoCRD {
    QVariant Situacao; // SITUACAO.ID
    QString Local;
    QDate Inicio, Fim;
};

struct DocumentoDoCRD {
    int Numint = 0;
    QString Documento;
    QVariant Numero, Fornecedor;
    QString Nome;
    QDate Vencimento;
    double Valor = 0;
};

struct CabecalhoDoCRD {
    int Id = 0;
    QVariant Situacao;
    QDate Data;
    QString Local;
    QString Observacao;
};

// The checks of a typed number in their order: the situation, the place, the period.
void VerificarFiltroDoCRD(const FiltroDoCRD &f);

// The payable when it is pending, of the place, included in the period (by whole days) and has
// no transferred or settled instalment; "Documento não encontrado." otherwise.
DocumentoDoCRD BuscarDocumentoDoCRD(db::Connection &c, int numint, const FiltroDoCRD &f);

// A number already in the list is refused: one payable, one history row.
void VerificarRepeticaoNoCRD(const std::vector<int> &lista, int numint);

// Saves the header (the server's date when it has none), then each payable found again inside
// the same transaction, so one settled or moved by another workstation meanwhile stops the
// whole batch. Returns the CRD's number; on any failure nothing is written.
int AplicarCRD(db::Connection &c, CabecalhoDoCRD &cabecalho, const std::vector<int> &numints, const FiltroDoCRD &f,
               const QString &operador, const QDate &hoje);

} // namespace sf
