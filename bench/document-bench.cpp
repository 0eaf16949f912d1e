// Building the financial document editor of every kind, beside opening the plain record editor
// of the country table on the same connection.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "Sf/EdicaoDocFinanceiro.h"
#include "masterdata/EdicaoPais.h"


namespace {

using namespace bench_documento;

void medidaDoEditorDeCadaTipo(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    for (auto _ : estado) {
        for (const sf::TipoDeDocumento &t : sf::TiposDeDocumento()) {
            // The entry with automatic transfer needs a place per item, which a new company lacks.
            if (t.Tipo == 9)
                continue;
            TEdicaoDocFinanceiro editor(nullptr, t.Tipo, 2, sf::TabelaDoLado(t.LadoDoTipo));
            benchmark::DoNotOptimize(editor.NaoInicializado());
        }
    }
}

// The country editor as many times as there are kinds.
void pisoDoEditorDePais(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    const auto vezes = sf::TiposDeDocumento().size() - 1;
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
