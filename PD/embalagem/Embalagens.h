#pragma once
// The packaging reports: the packagings of the sale items against the gross weight of the
// finished products sold, detailed (charged and not charged, per product and in total) and
// summarised (gross, packaging and net weight per product). Whole days, cancelled documents and
// items without gross weight left out; computed whole before anything prints.
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace pd {

enum class TVarianteDaEmbalagem { Detalhado, Resumido };

struct TOpcoesDaEmbalagem {
    QDate Inicio, Fim;
    std::optional<qint64> Cliente;  // none: every customer
};

// The statements: the finished products (the operator's filter over r.Numref, r.Ident, r.Codref),
// the packagings of each and in total; ":DataIni", ":DepoisDoFim" and ":Cliente" when given.
QString ConsultaDosProdutosEmbalados(TVarianteDaEmbalagem variante, bool porCliente, const QString &filtro);
QString ConsultaDasEmbalagens(bool porProduto, bool porCliente);

QStringList LerEmbalagens(db::Connection &empresa, TVarianteDaEmbalagem variante, const TOpcoesDaEmbalagem &opcoes, const QString &filtro = {},
                          const QVariantMap &valoresDoFiltro = {});

}
