/*
 * Keeps a list of named pairs of create and release functions, run forwards to create and
 * backwards to release.
 */
#include "mainwindow/servicos/ServicosDaConexao.h"

#include <vector>

namespace {

struct TServico {
    QString nome;
    std::function<void()> criar;
    std::function<void()> liberar;
};

std::vector<TServico> &servicos()
{
    static std::vector<TServico> s;
    return s;
}

} // namespace

void RegistrarServicoDaConexao(const QString &nome, std::function<void()> criar, std::function<void()> liberar)
{
    // Registering a known name again replaces its functions but keeps its place in the order, so
    // no service is created twice.
    for (TServico &s : servicos())
        if (s.nome == nome) {
            s.criar = std::move(criar);
            s.liberar = std::move(liberar);
            return;
        }
    servicos().push_back({nome, std::move(criar), std::move(liberar)});
}

void CriarServicosDaConexao()
{
    for (const TServico &s : servicos())
        if (s.criar)
            s.criar();
}

void LiberarServicosDaConexao()
{
    for (auto s = servicos().rbegin(); s != servicos().rend(); ++s)
        if (s->liberar)
            s->liberar();
}
