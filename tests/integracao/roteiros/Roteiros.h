#pragma once
// Every road a typed text takes to a statement, over a real server folder: each takes a text
// and tells the rows it showed, or that it refused the text; beside it the same value bound
// as a parameter on the same data, when the road has a plain meaning to compare with.
#include "support/ModuloConectado.h"

#include "Repositorio/forms/consulta/ConsultaTabela.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace roteiros {

struct Saida {
    bool recusada = false;   // refused or raised: no rows shown for this text
    QString mensagem;
    QStringList linhas;      // sorted
    bool operator==(const Saida &o) const { return recusada == o.recusada && (recusada || linhas == o.linhas); }
};

struct Roteiro {
    QString nome;
    std::function<Saida(const QString &texto)> executar;
    // The same value bound as a parameter; empty when only the invariants count (the text is
    // part of a statement by design, or a name).
    std::function<std::optional<Saida>(const QString &texto)> referencia;
    // Run once before the texts, where the road writes what it works on (a temporary table).
    std::function<void()> preparar = {};
    // Run before each text and outside what it may change: the saved view that holds it.
    std::function<void(const QString &texto)> prepararTexto = {};
};

// What a text must never change: the rows written through the shared handle, the schema of
// every database on it, the sentinel row.
struct Estado {
    qint64 mudancas = 0;
    QStringList esquemas;
    QString sentinela;
    bool operator==(const Estado &) const = default;
};

// The folder with a small table of people and a sentinel, the forms' filter dialog and saved
// views registered.
class Banco : public ModuloConectado {
protected:
    void SetUp() override;
    void TearDown() override;

    static Estado LerEstado();
    std::vector<Roteiro> Roteiros();

    // The messages the operator was shown since the last call, joined.
    QString Mensagens();

private:
    TDialogoDeFiltro antesFiltro_;
    TViewsDaConsulta antesViews_;
    QString filtroDoDialogo_;   // what the filter dialog wrote for the last text
};

}
