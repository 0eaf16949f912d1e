#pragma once
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

class QCheckBox;
class QComboBox;

// The data form of the contact labels: one row per customer or supplier with each of its
// contacts (or none), in the main query Cadastro that the label band prints, on a label
// model of its own.
class TEtiquetaContatoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TEtiquetaContatoVisualizacao(QWidget *dono = nullptr);
    db::Dataset Cadastro{QStringLiteral("Cadastro")};
};

// "Contato: Etiqueta": the contact labels of customers, suppliers or both, optionally only
// of the registrations that have contacts.
class TEtiquetaContato : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TEtiquetaContato(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QComboBox *edtClasse;          // "Emitir para": "Ambos", "Cliente", "Fornecedor"
    QCheckBox *cbxApenasContatos;  // "Emitir apenas para contatos"

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    // Registrations without contacts drop out when only contacts are asked for; the kind
    // chosen restricts the rows.
    void PrepararTelaDeVisualizacao() override;
};

// The main query of the contact labels, as the data form starts with it.
QString ComandoDaEtiquetaDeContato();

void AbrirEtiquetaContato(std::unique_ptr<TSolicitante> solicitante = {});
