#pragma once
// A table of products on a real server folder, and a report window of the system over it, of
// any of the report generations.
#include "ItensPreparados.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/RelatorioFrp3.h"
#include "platform/report/Prepared.h"
#include "support/ModuloConectado.h"

#include <QFile>

namespace produtos {

using testsupport::LerArquivo;
using testsupport::textos;

inline const QString kSql = QStringLiteral("SELECT Nome, Preco, Quantidade FROM Produto");

class Relatorio : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        RegistrarCustomizacao();
        Criar(QStringLiteral("CREATE TABLE Produto(Nome VARCHAR(30) COLLATE PTBR_CI_AI, Preco FLOAT, Quantidade INT);"
                             "INSERT INTO Produto VALUES ('Ana', 10.25, 1), ('O''Brien', 20, 2), ('Zé', 30.25, 3);"));
    }

};

// A report window of the system: its own caption, the main query in Campos; it records what
// the print road tells it and the mail it would send.
template <class Base> class TRelatorioDeProdutos : public Base {
public:
    explicit TRelatorioDeProdutos(std::unique_ptr<TSolicitante> solicitante = {})
        : Base(nullptr, false, std::move(solicitante))
    {
        this->setObjectName(QStringLiteral("RelatorioDeProdutos"));
        this->setWindowTitle(QStringLiteral("Produtos"));
        this->Campos.setSql(kSql + QStringLiteral(" /*WHERE*/"));
        this->Campos.open();
        this->Inicializar();
    }
    int antes = 0;
    QList<bool> depois;
    QStringList email; // subject, text, attachment, and whether the attachment existed
    void EnviarPorEmail(const QString &, const QString &, const QString &assunto, const QString &texto,
                        const QString &anexo, int) override
    {
        email = {assunto, texto, anexo, QFile::exists(anexo) ? QStringLiteral("existe") : QString()};
    }
    void AntesDeImprimir() override { ++antes; }
    void AposImprimir(bool ok) override { depois << ok; }
};

}
