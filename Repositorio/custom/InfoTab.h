#pragma once
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>
#include <source_location>
#include <vector>

class TInfoTab;
class TLibCamposAgregados;

// One field of a customised table as the engine follows it: the attributes of its definition
// and, per record of the dataset (slot i is record i + 1), the value as read, the base value
// (at the last load, insert or post) and the current value.
class TInfoCmp {
public:
    TInfoCmp(TInfoTab &tabela, db::Field &campo);
    ~TInfoCmp();
    TInfoCmp(const TInfoCmp &) = delete;
    TInfoCmp &operator=(const TInfoCmp &) = delete;

    TInfoTab &Tabela() const { return tabela_; }
    QString NomeDoCampo() const { return nome_; }
    // The dataset's field of that name, looked up each time so that a reopen changes nothing;
    // raises when the dataset no longer has it.
    db::Field *ObterCampo() const;
    // "N" real, "S" serial, "A" integer key, "I" integer, "D" date, "T" memo, "B" blob,
    // "R" bytes, "K" other key, "C" anything else.
    QChar ObterTipo() const { return tipo_; }

    int Tamanho = 0;
    int Decimais = 0;
    QString Descricao, ValoresAssumidos, LookupQuery, LookupQueryAuxiliar, Modo, Item;

    int QuantidadeDeValores() const { return int(atuais_.size()); }
    int QuantidadeDeValoresLidos() const { return int(lidos_.size()); }
    // Of record `registro` (from 1); null past the end.
    QVariant ValorLido(int registro) const { return lidos_.value(registro - 1); }
    QVariant ValorBase(int registro) const { return base_.value(registro - 1); }
    QVariant ValorAtual(int registro) const { return atuais_.value(registro - 1); }
    // The current value of record `registro`; raises when the record has no slot.
    void AtualizarValor(int registro, const QVariant &valor);
    // The sum of the current values that are not null, for real and integer fields; 0 else.
    double Totalizar();
    double Total() const { return total_; }

    // The engine's change and validation handlers on the field (not on a lookup field).
    void Ligar();
    void Religar() { Ligar(); }
    void Desligar();
    void LimparValores();

    // The field's handlers before the engine's; the engine's handlers run them first.
    db::Event<db::Field &>::Handler OnChangeAnterior, OnValidateAnterior;

private:
    friend class TInfoTab;
    bool CampoNumerico() const;
    bool CampoBlob() const;

    TInfoTab &tabela_;
    QString nome_;
    QChar tipo_ = u'C';
    db::FieldType tipoDoCampo_ = db::FieldType::Unknown;
    double total_ = 0;
    QList<QVariant> lidos_, base_, atuais_;
};

// A dataset of a customised table as the engine follows it: the table its statement reads,
// one TInfoCmp per field in field order, the engine's hooks on its events (the handlers it had
// are kept and run first) and the states the hooks share.
class TInfoTab {
public:
    enum Evento { AfterOpen, AfterInsert, BeforeDelete, AfterDelete, BeforePost, AfterPost, BeforeCancel, AfterCancel };
    static constexpr int QuantidadeDeEventos = 8;
    using TManipulador = db::Event<db::Dataset &>::Handler;

    // Keeps the dataset's handlers and installs the engine's; the creator sets the key columns.
    TInfoTab(TLibCamposAgregados &motor, bool comCamposAgregados, db::Dataset &dados);
    // Puts back the handlers the dataset and its fields had, where the engine's are still on
    // them; a dataset already gone is left alone.
    ~TInfoTab();
    TInfoTab(const TInfoTab &) = delete;
    TInfoTab &operator=(const TInfoTab &) = delete;

    TLibCamposAgregados &Motor() const { return motor_; }
    // Raises when the dataset no longer exists.
    db::Dataset &DataSet() const;
    bool DataSetExiste() const { return vigia_.dataset() != nullptr; }
    QString NomeDaTabela() const { return tabela_; }
    bool ComCamposAgregados() const { return comCamposAgregados_; }
    QString CampoChave, CampoChaveDeItem;

    // Set while RessincronizarInfoTab walks the dataset: the hooks leave it alone.
    bool Ressincronizando = false;
    // The row of the record being deleted, or of the insert a cancel ends; -1 otherwise.
    int RegistroPendente = -1;
    // Set once the insert in progress has its row (after AfterInsert); until then a field's
    // change goes into the row when it is made.
    bool LinhaDaInclusao = false;

    int ObterQuantidadeDeCampos() const { return int(campos_.size()); }
    TInfoCmp *ObterInfoCmpPorIndice(int indice) const;
    // By the field's name made a valid identifier, ignoring case.
    TInfoCmp *ObterInfoCmp(const QString &identificador) const;
    TInfoCmp *ObterInfoCmpDoCampo(const db::Field &campo) const;
    // The current values of the first field; 0 without fields.
    int ObterQuantidadeDeRegistros() const;

    // Rows are numbered from 1, as the dataset numbers its records.
    void Insert(int registro);
    void Update(int registro);
    void Delete(int registro);
    // The dataset's record number; its record count + 1 while it gives none.
    int GetRecNo() const;
    void AtualizarValoresBase();
    bool FoiModificado() const;

    void Habilitar();
    void Reabilitar() { Habilitar(); }
    // Takes the engine's hooks off the dataset and its fields (leaving none); Reabilitar puts
    // them back.
    void Desabilitar();
    // Describes the dataset's fields when none is described yet; else hooks them again.
    void MontarCampos();
    void LimparValores();

    TManipulador Anterior(Evento e) const { return anteriores_[size_t(e)]; }

private:
    db::Event<db::Dataset &> &EventoDoDataSet(Evento e) const;
    // A row `indice` (from 0) a field's lists can take: at most one past their end.
    // Raised as from the caller.
    void VerificarCapacidade(const TInfoCmp *cmp, int indice, std::source_location onde = std::source_location::current()) const;

    TLibCamposAgregados &motor_;
    bool comCamposAgregados_;
    QString tabela_;
    // Told by the dataset when it is destroyed (its data sources lose it).
    db::DataSource vigia_;
    std::array<TManipulador, QuantidadeDeEventos> anteriores_;
    std::vector<std::pair<QString, std::unique_ptr<TInfoCmp>>> campos_;
};
