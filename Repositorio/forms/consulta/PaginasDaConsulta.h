#pragma once
// The pages a browse shows under its grid about the current row: its fields on the first, the
// grids of its details on the others.
#include <QList>
#include <QString>

#include <initializer_list>
#include <utility>

class QGridLayout;
class QTabWidget;
class QWidget;
namespace db {
class DataSource;
}

// The page control, `altura` high at the bottom of `janela`, just above its buttons' panel
// `inferior`.
QTabWidget *MontarPaginasDaConsulta(QWidget *janela, QWidget *inferior, const char *nome, int altura);
QWidget *AcrescentarPaginaDaConsulta(QTabWidget *paginas, const char *nome, const QString &legenda);

// The fields of `fonte` (caption, field) read-only on `pagina`, named "edtPrincipal1" onwards, in
// two columns: the first `naEsquerda` on the left. The page's grid holds them on its first row;
// the window lays what else it shows on the rows below.
QGridLayout *MostrarCamposDaConsulta(QWidget *pagina, db::DataSource *fonte, const QList<std::pair<QString, QString>> &campos,
                                     int naEsquerda);
// The same with captions and fields as UTF-8 texts.
QGridLayout *MostrarCamposDaConsulta(QWidget *pagina, db::DataSource *fonte,
                                     std::initializer_list<std::pair<const char *, const char *>> campos, int naEsquerda);
