#pragma once
// What the quote and the order editors read the same way: a price procedure's one output from
// its inputs by name, an item row as the item taxes take it, and a postal code's address.
#include "sales/ImpostosDoOrcamento.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <initializer_list>
#include <optional>
#include <utility>

namespace db {
class Connection;
class Dataset;
}

namespace sales {

// Calls `procedimento` with each input bound under its name (and the characteristic inputs
// named by their columns) and returns its float output `saida` (0 when the procedure leaves it null).
double ChamarProcedimentoDePreco(db::Connection &conexao, const QString &procedimento,
                                 std::initializer_list<std::pair<const char *, QVariant>> entradas, const QString &saida,
                                 const QVariantMap &caracteristicas = {});

// The current row of an items dataset: the columns it lacks (the quote has no DescontoItem)
// and the null ones read as 0.
ItemDaVenda ItemDaVendaDoRegistro(db::Dataset &itens);

// The address of a postal code from `FConsulta_CEP`, on the administrator connection with a
// 60-second time-out; nullopt when the lookup fails or finds no street.
struct EnderecoDoCEP {
    QString Logradouro, Bairro, Cidade, UF;
};
std::optional<EnderecoDoCEP> ConsultarCEP(const QString &cep);

}
