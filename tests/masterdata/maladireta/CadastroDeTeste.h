/*
 * Puts the mailing and Receita Federal helpers inside a working edit window, so that they run
 * under the base window's own loading and saving. The constructor builds the controls, ties the
 * employee row in the company database to the registration in the general one, opens both and only
 * then creates the helpers from them. Mostrar() brings up a registration and Gravar() saves it;
 * the overridden hooks pass refreshing, change detection and the stages of a save on to
 * malaDireta. ModuloDados must exist before the window is constructed.
 */
#pragma once
// A small registration window for the behaviours the registration window takes in: the
// CADASTRO master of the general database with its employee row, the group "Mala direta"
// and the link "Importar dados da Receita Federal", wired one line per handler.
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "masterdata/maladireta/MalaDiretaFuncionario.h"
#include "masterdata/maladireta/PainelMalaDireta.h"
#include "masterdata/maladireta/ReceitaFederal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

class TCadastroDeTeste : public TEdicaoBase {
public:
    TCadastroDeTeste() : TEdicaoBase(nullptr, false)
    {
        setObjectName(QStringLiteral("EdicaoCadastro"));
        edtChave = new TDBChave(this);
        edtChave->setObjectName(QStringLiteral("edtChave"));
        edtChave->SearchField = QStringLiteral("NUMCAD");
        edtChave->ModoNumeracao = TModoNumeracao::mnAutoOpc;
        edtChave->DefinirDataSource(&dtsTabelaEdicao);
        AreaCliente()->addWidget(edtChave);
        TabelaEdicao.setConnection(&ModuloDados->Geral);
        TabelaEdicao.setSql(QStringList{QStringLiteral("select * from CADASTRO"), QStringLiteral("where NUMCAD=:CHAVE")});

        qryFuncionario.setTag(0);
        qryFuncionario.setLockType(db::LockType::BatchOptimistic);
        qryFuncionario.setConnection(&ModuloDados->Empresa);
        // The parameter bears the name of the registration's key field, which links the two
        // through the master source: registration 10 brings the employee whose NUMFUN is 10.
        qryFuncionario.setSql(QStringLiteral("select * from Funcionário where NUMFUN=:NUMCAD"));
        // Both handlers are in place before the master source is set and the dataset opened, so
        // the first opening already passes through them.
        qryFuncionario.beforeOpen.set([this](db::Dataset &d) { DoBeforeOpen(d); });
        qryFuncionario.afterOpen.set([this](db::Dataset &d) { DoAfterOpen(d); });
        qryFuncionario.setMasterSource(&dtsTabelaEdicao);
        AdicionarComponente(qryFuncionario);
        AdicionarComponente(dtsFuncionario);

        edtIdMalaDireta = new TDBEdicao(this, QStringLiteral("edtIdMalaDireta"), &dtsFuncionario, QStringLiteral("IdMalaDireta"));
        edtTokenMalaDireta = new QLineEdit(this);
        edtTokenMalaDireta->setObjectName(QStringLiteral("edtTokenMalaDireta"));
        btnqrCode = new QPushButton(QStringLiteral("Buscar qrCode"), this);
        btnqrCode->setObjectName(QStringLiteral("btnqrCode"));
        btnDesconectar = new QPushButton(QStringLiteral("Desconectar"), this);
        btnDesconectar->setObjectName(QStringLiteral("btnDesconectar"));
        imgQrCode = new QLabel(this);
        imgQrCode->setObjectName(QStringLiteral("imgQrCode"));
        imgQrCode->setFixedSize(276, 276);
        imgConectado = CriarImagemDeConectado(this, QStringLiteral("imgConectado"));
        for (QWidget *w : std::initializer_list<QWidget *>{edtIdMalaDireta, edtTokenMalaDireta, btnqrCode, btnDesconectar,
                                                           imgQrCode, imgConectado})
            AreaCliente()->addWidget(w);
        edtChave->Loaded();
        edtIdMalaDireta->Loaded();
        // The registration opens before the employee, whose query depends on its key.
        TabelaEdicao.open();
        qryFuncionario.open();

        malaDireta = std::make_unique<TMalaDiretaFuncionario>(*this, qryFuncionario, btnqrCode, btnDesconectar,
                                                              edtIdMalaDireta, edtTokenMalaDireta, imgQrCode, imgConectado);
        receita = std::make_unique<TReceitaFederal>(*this, TabelaEdicao);
        connect(btnqrCode, &QPushButton::clicked, this, [this] { malaDireta->btnqrCodeClick(); });
        connect(btnDesconectar, &QPushButton::clicked, this, [this] { malaDireta->btnDesconectarClick(); });
        // editingFinished comes on Enter or when the box loses focus, so the helper is not called
        // at each keystroke.
        connect(edtIdMalaDireta, &QLineEdit::editingFinished, this, [this] { malaDireta->edtIdMalaDiretaChange(); });
        connect(edtTokenMalaDireta, &QLineEdit::editingFinished, this, [this] { malaDireta->edtTokenMalaDiretaChange(); });
        Inicializar();
        // Added last, so the scrolls caused by opening and initialising above do not reach
        // malaDireta. chain() is used instead of set() to add to the event.
        TabelaEdicao.afterScroll.chain([this](db::Dataset &) { malaDireta->TabelaEdicaoAfterScroll(); });
    }

    // TabelaEdicao belongs to the base and outlives this class's members. Without the clear(), a
    // scroll during the base's destruction would call malaDireta after it is gone; the employee
    // dataset is likewise cut from its master while both still exist.
    ~TCadastroDeTeste() override
    {
        TabelaEdicao.afterScroll.clear();
        qryFuncionario.setMasterSource(nullptr);
    }

    // The registration of that number, as the key box brings it up.
    void Mostrar(int numero)
    {
        DefinirTextoDaChave(QString::number(numero));
        BuscarRegistroDaChave();
    }
    // Hands back the text GravarRegistro() left in mensagem, which stays empty if none was set.
    QString Gravar()
    {
        QString mensagem;
        GravarRegistro(false, mensagem, nullptr, true);
        return mensagem;
    }

    void AtualizarControles() override
    {
        TEdicaoBase::AtualizarControles();
        // The base can call this override while the constructor is still running, before
        // malaDireta is created.
        if (malaDireta)
            malaDireta->AtualizarControles();
    }
    bool RegistroModificado() override
    {
        // The token box is a plain line edit tied to no field, so a change in it alone does not
        // touch a dataset; the helper has to be asked as well.
        return TEdicaoBase::RegistroModificado() || (malaDireta && malaDireta->RegistroModificado());
    }
    void AntesDeGravarRegistro() override { malaDireta->AntesDeGravarRegistro(); }
    void AoGravarRegistro() override { malaDireta->AoGravarRegistro(); }
    // Inserting and altering end in the same step of the helper; a failed save takes its own path
    // through AposFalhaAoGravar().
    void AposIncluir() override { malaDireta->AposGravarRegistro(); }
    void AposAlterar() override { malaDireta->AposGravarRegistro(); }
    void AposFalhaAoGravar() override { malaDireta->AposFalhaAoGravar(); }

    db::Dataset qryFuncionario{QStringLiteral("qryFuncionario")};
    db::DataSource dtsFuncionario{&qryFuncionario};
    TDBChave *edtChave = nullptr;
    TDBEdicao *edtIdMalaDireta = nullptr;
    QLineEdit *edtTokenMalaDireta = nullptr;
    QPushButton *btnqrCode = nullptr, *btnDesconectar = nullptr;
    QLabel *imgQrCode = nullptr, *imgConectado = nullptr;
    // Declared after the dataset, so the helpers are destroyed before qryFuncionario, which
    // malaDireta was given by reference.
    std::unique_ptr<TMalaDiretaFuncionario> malaDireta;
    std::unique_ptr<TReceitaFederal> receita;
};
