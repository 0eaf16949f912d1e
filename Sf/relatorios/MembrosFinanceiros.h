#pragma once
// The financial reports as one table: each member's classes, captions, menu item, opener,
// the markers its statement must carry, its order keys and its title lines.
#include "Repositorio/forms/janela/Solicitante.h"
#include "mainwindow/servicos/IdDoItem.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <span>

namespace sf {

struct TMembroFinanceiro {
    const char *Classe, *Visualizacao;          // options window / data form
    const char *Legenda, *LegendaDaVisualizacao; // their captions
    TIdDoItem Item;                              // its row of menu.txt
    const char *Abertura;                        // the opener that row names
    QStringList Marcadores;                      // what the statement must carry, refused when missing
    QStringList Ordem;                           // order keys, in order
    QStringList Titulos;                         // the layout's column titles
    void (*Abrir)(std::unique_ptr<TSolicitante>);
    QString (*Modelo)() = nullptr; // the statement the markers are in, when it is one
};

std::span<const TMembroFinanceiro> MembrosFinanceiros();
const TMembroFinanceiro *MembroFinanceiro(const QString &classe);

} // namespace sf
