#pragma once
// The codes the DACTE of a CT-e and the DAMDFE print as words, as tables, without widgets or
// database.
#include <QString>
#include <span>

namespace nfe {

struct CodigoETexto {
    const char *Codigo;
    const char *Texto;
};

// `cUnid`: the cargo's unit of measure by its code ("00" "M3" … "05" "MMBTU").
std::span<const CodigoETexto> UnidadesDaCarga();
QString TextoDaUnidadeDaCarga(const QString &codigo);

// `tpRod`: the layout's wheel type by the vehicle's type as the fleet keeps it ('Tru' "01" …);
// a type not in the list gives an empty text.
std::span<const CodigoETexto> TiposDeRodado();
QString TipoDeRodado(const QString &tipoDoVeiculo);

// The DACTE's tax situation by its CST: 00, 20, 40, 60, 90.
std::span<const CodigoETexto> SituacoesTributariasDoDacte();
QString TextoDaSituacaoTributariaDoDacte(const QString &cst);

}
