#pragma once
// The rows the writers read, computed from the document, its items and references: the columns
// of the document query, the item statement and the reference query, by their names.
#include "nfe/xml/ConstrutorNfe.h"

namespace nfe::leitura {

// Fills the state's Movimento, Filial, Itens and Referencias; raises RecusaDoXml.
void LerDocumento(EstadoDoConstrutor &estado);

// "2024-03-05T14:07:09-03:00" with the zone's real offset at that moment; empty for none.
QString DataHoraNoLeiaute(const QDateTime &dataHora, const QTimeZone &fuso);
QString DataNoLeiaute(const QDateTime &data);
// A stored date-time, whatever form the engine hands it in.
QDateTime LerDataHora(const QVariant &valor);

// The IBGE code of a state by its letters, for a state row that holds none.
QString CodigoIBGEDoEstado(const QString &uf);

}
