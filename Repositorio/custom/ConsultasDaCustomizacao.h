#pragma once
// The customisation's rows read and written by name: the values go bound, never into the text.
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <utility>

namespace db {
class Connection;
class Dataset;
}

namespace consultas_da_customizacao {

using Valores = QList<std::pair<QString, QVariant>>;

// The statement opened with its values (read only unless asked), under the dataset's name given.
std::unique_ptr<db::Dataset> Abrir(db::Connection &conexao, const QString &sql, const Valores &valores, bool somenteLeitura,
                                   const QString &nome);
void Executar(db::Connection &conexao, const QString &sql, const Valores &valores);
// The column's text, empty for a null or a column the row lacks.
QString Texto(const db::Dataset &dados, const QString &coluna);

}
