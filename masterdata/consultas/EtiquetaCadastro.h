#pragma once
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

// The data forms of the registration labels, which the general registration listing and the
// birthday listing create in labels mode. Their main query Cadastro keeps marked lines at
// fixed places, which the options windows replace by position; the detail query Classe
// (general connection) follows the main one with the registration's classes.
//
// TEtiquetaCadastroVisualizacao: line 6 "/*Linha 6*/" the class columns, line 21 "/*Linha 21*/"
// the joins to the student's class, line 22 "/*Linha 22*/" the restriction to the class in the
// parameter CLASSE (blanked by the options window when no class is chosen).
class TEtiquetaCadastroVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TEtiquetaCadastroVisualizacao(QWidget *dono = nullptr);
    db::Dataset Cadastro{QStringLiteral("Cadastro")};
    db::Dataset Classe{QStringLiteral("Classe")};
};

// TEtiquetaCadastroAniversariosVisualizacao: the registrations whose birthday
// (BuscaAniversario) lies between the parameters DataIni and DataFim; line 9 "/*Linha 9*/"
// holds the restriction to the class CLASSE followed by "and", set or emptied by the options
// window.
class TEtiquetaCadastroAniversariosVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TEtiquetaCadastroAniversariosVisualizacao(QWidget *dono = nullptr);
    db::Dataset Cadastro{QStringLiteral("Cadastro")};
    db::Dataset Classe{QStringLiteral("Classe")};
};

// The line 9 of the birthday labels that restricts them to the class CLASSE.
inline const QString LinhaDaClasseDosAniversarios =
    QStringLiteral("NUMCAD IN ( SELECT NUMCAD FROM TabelasQVR..CLASSCAD WHERE CLASSE=:CLASSE) AND ");
