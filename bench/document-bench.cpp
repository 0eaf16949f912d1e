// Building the financial document editor of every kind, beside opening the plain record editor
// of the country table on the same connection.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "masterdata/locais/EdicaoPais.h"

#include <algorithm>
#include <vector>


namespace {

using namespace bench_documento;

// The kinds the figure opens: the entry with automatic transfer needs a place per item, which a
// new company lacks; a tiny run takes the first three.
std::vector<sf::TipoDeDocumento> tiposDoEditor()
{
    std::vector<sf::TipoDeDocumento> tipos;
    for (const sf::TipoDeDocumento &t : sf::TiposDeDocumento())
        if (t.Tipo != 9)
            tipos.push_back(t);
    tipos.resize(std::min(tipos.size(), std::size_t(TamanhoDaBancada(int(tipos.size()), 3))));
    return tipos;
}

void medidaDoEditorDeCadaTipo(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    const std::vector<sf::TipoDeDocumento> tipos = tiposDoEditor();
    for (auto _ : estado) {
        for (const sf::TipoDeDocumento &t : tipos) {
            TEdicaoDocFinanceiro editor(nullptr, t.Tipo, 2, sf::TabelaDoLado(t.LadoDoTipo));
            benchmark::DoNotOptimize(editor.NaoInicializado());
        }
    }
}

// The country editor as many times as there are kinds.
void pisoDoEditorDePais(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    const auto vezes = tiposDoEditor().size();
    for (auto _ : estado)
        for (std::size_t i = 0; i < vezes; ++i) {
            TEdicaoPais editor;
            benchmark::DoNotOptimize(editor.NaoInicializado());
        }
}

} // namespace

void RegistrarBenchmarksDoDocumento()
{
    RegistrarComPiso("Documento/EditorDeCadaTipo", medidaDoEditorDeCadaTipo, pisoDoEditorDePais);
}
