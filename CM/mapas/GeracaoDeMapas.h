#pragma once
// Quotation maps made from lists of purchase lines ("place,product,quantity,group"), one map
// per group, each confirmed by the buyer in the map editor; and "Mapas a serem cotados", the
// maps no buyer has acknowledged yet.
#include "Repositorio/forms/janela/Janela.h"

#include <QDialog>
#include <QStringList>

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class TGradeEdicao;

namespace db {
class Dataset;
class DataSource;
}

namespace cm {
struct LinhaDoMapa {
    int Produto = 0;
    double Qtde = 0;
    QString Local;
};
// The lines that follow each other with one group key; the map takes the place of the first.
struct GrupoDoMapa {
    QString Chave, Local;
    std::vector<LinhaDoMapa> Linhas;
};
std::vector<GrupoDoMapa> AgruparLinhasDoMapa(const QStringList &linhas);
}

// "Definir número do mapa a ser gerado": a number typed, or "<Auto>" left for the place's next.
class TGerarMapaCotacaoPedeNumero : public QDialog {
    Q_OBJECT
public:
    explicit TGerarMapaCotacaoPedeNumero(QWidget *dono = nullptr);

    QLineEdit *edtNumero = nullptr;
    QLineEdit *edtLocal = nullptr;
    QLineEdit *edtDescricao = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;
};

// One map per group, each created with its items, shown in the editor and kept with
// "Continuar"; "Cancelar" (or a cancelled number) deletes that map and stops the rest. Maps
// already confirmed stay; an error is shown and stops the run.
void GerarMapaCotacao(const QStringList &linhas);

class TMapasACotar : public TJanela {
    Q_OBJECT
public:
    explicit TMapasACotar(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TMapasACotar() override;

    TGradeEdicao *grdMapas = nullptr;
    TGradeEdicao *grdItens = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnFechar = nullptr;
    db::Dataset &Mapas() const { return *mapas_; }
    db::Dataset &Itens() const { return *itens_; }

    void btnOKClick();

private:
    std::unique_ptr<db::Dataset> mapas_, itens_;
    std::unique_ptr<db::DataSource> fonteMapas_, fonteItens_;
};

void AbrirMapasACotar(std::unique_ptr<TSolicitante> solicitante = {});
