#pragma once
// What the desk offers for a row of `DFe`: the commands on, the import area shown, the row's
// colours and the legend. The first state that applies decides, in the order of the tables.
#include <QColor>
#include <QString>
#include <span>

namespace dfe {

// The row as the rule reads it.
struct LinhaDoDFe {
    bool Existe = false;
    qint64 NSU = 0;
    QString Status, Ciencia, CienciaConfirmada;
    bool TemXML = false;
    qint64 Numint = 0; // of the document that carries the key; 0 for none
};

enum class AcaoDoDFe {
    Ciencia,          // "Enviar ciência do documento"
    Desconhecimento,  // "Desconhecimento do documento"
    ChecarCiencia,    // "Checar Ciência"
    BuscarNFe,        // "Buscar NFe"
    SalvarXml,        // "Salvar XML NFe"
    Importar,         // "Importar NFe"
    BuscarNovos,      // "Buscar novos documentos"
    Pesquisar,        // "Pesquisar"
};
inline constexpr int kQuantidadeDeAcoes = 8;
// The captions of the actions, in the enum's order.
std::span<const char *const> LegendasDasAcoes();

struct EstadoDosBotoes {
    bool Ligados[kQuantidadeDeAcoes] = {};
    bool AreaDeImportacao = false;
    bool Ligado(AcaoDoDFe a) const { return Ligados[int(a)]; }
};
// The row's commands; "Buscar novos documentos" and "Pesquisar" are always on.
EstadoDosBotoes BotoesDaLinha(const LinhaDoDFe &linha);

// A row's cells: bold, with the background and text, and the text of the highlighted cell (the
// highlighted cell of the cancelled row also takes a gray background).
struct CoresDaLinha {
    QColor Fundo, Texto, TextoRealcado;
    QColor FundoRealcado; // invalid: the grid's own
};
CoresDaLinha CoresDe(const LinhaDoDFe &linha);

struct ItemDaLegenda {
    const char *Legenda;
    QColor Fundo, Texto;
};
std::span<const ItemDaLegenda> LegendaDasCores();

} // namespace dfe
