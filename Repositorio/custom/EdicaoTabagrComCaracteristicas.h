#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"

class QLabel;
class TDBChave;
class TDBEdicao;

// "Tabela: Agregar": the TabAgr row of a user table whose columns are characteristics (its key
// "id_" + name). "Editar campos" makes the table and the columns its characteristics lack, then
// opens the extra columns in characteristic mode. Administrators only.
class TEdicaoTabagrComCaracteristicas : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoTabagrComCaracteristicas(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TDBChave *chvNumero = nullptr;
    TDBEdicao *edtTitulo = nullptr, *edtDescricao = nullptr, *edtNome = nullptr;
    QLabel *lblEditarColunas = nullptr;

    void lblEditarColunasClick();
    void AntesDeGravarRegistro() override;
};

TEdicaoTabagrComCaracteristicas *AbrirEdicaoTabagrComCaracteristicas(std::unique_ptr<TSolicitante> solicitante = {});
