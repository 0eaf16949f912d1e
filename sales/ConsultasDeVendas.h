#pragma once
// The lookups of sales orders ("Pedido de venda") and quotes ("Orçamento"): every document in a
// grid, or one when a number is given, with tabs below showing the current one's details; each
// tab's data opens only while it is shown.
#include "Repositorio/forms/ConsultaTabela.h"

#include <memory>
#include <vector>

class QLabel;
class QTabWidget;
namespace ui {
class DatasetGrid;
}

class TConsultaDeVenda : public TConsultaTabela {
    Q_OBJECT
public:
    // One tab: its statement (parameter named after the document's key), grid columns, and the
    // label shown in place of an empty grid (none when the grid always shows).
    struct Aba {
        const char *Nome;
        QString Titulo, Sql;
        QStringList Colunas;
        QString Vazio;
    };
    TConsultaDeVenda(QWidget *dono, const QString &nome, const QString &titulo, const QString &chave, const QString &sqlBase,
                     const QStringList &colunas, const std::vector<Aba> &abas);
    ~TConsultaDeVenda() override;

    // 0: every document; a number above 0: that one alone, without the search panel.
    void Preparar(int numero);
    void Inicializar() override;

    QTabWidget *pgcDocumentos = nullptr;
    struct Detalhe {
        std::unique_ptr<db::Dataset> Dados;
        std::unique_ptr<db::DataSource> Fonte;
        ui::DatasetGrid *Grade = nullptr;
        QLabel *Vazio = nullptr;
    };
    std::vector<Detalhe> Detalhes;

private:
    void MostrarAba(int indice);
    QString chave_, sqlBase_, titulo_;
    int numero_ = 0;
};

class TPedVendaConsulta : public TConsultaDeVenda {
    Q_OBJECT
public:
    explicit TPedVendaConsulta(QWidget *dono = nullptr);
};

class TOrcamentoConsulta : public TConsultaDeVenda {
    Q_OBJECT
public:
    explicit TOrcamentoConsulta(QWidget *dono = nullptr);
};

namespace sales {
void AbrirPedVendaConsulta();
void AbrirOrcamentoConsulta();
void RegistrarConsultasDeVendas();
}
