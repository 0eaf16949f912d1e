#include "Repositorio/forms/grade/TabelaEmGrid.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/TextoDigitado.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/edicao/AgregarCampos.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "Repositorio/forms/controles/TiposDeCampo_p.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Param.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Ownership.h"

#include <QKeyEvent>
#include <cmath>
#include <optional>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A name between brackets as the database spells it; a closing bracket in it is doubled.
QString Colchetes(const QString &nome)
{
    return u'[' + QString(nome).replace(u"]"_qs, u"]]"_qs) + u']';
}

bool EhDataHora(db::FieldType t)
{
    using db::FieldType;
    return t == FieldType::DateTime || t == FieldType::Date || t == FieldType::TimeStamp;
}

// The operator's number; the Brazilian form is accepted on any workstation.
bool LerNumero(const QString &texto, double &numero)
{
    bool ok = false;
    numero = QLocale().toDouble(texto.trimmed(), &ok);
    if (!ok)
        numero = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto.trimmed(), &ok);
    return ok;
}

bool LerDataHora(const QString &texto, QDateTime &dataHora)
{
    const QString t = texto.trimmed();
    for (const char *formato : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "d/M/yyyy"}) {
        dataHora = QDateTime::fromString(t, QString::fromLatin1(formato));
        if (dataHora.isValid())
            return dataHora.date() > QDate(1899, 12, 30);   // a whole part above zero
    }
    return false;
}

}

TTabelaEmGrid::TTabelaEmGrid(QWidget *dono) : QWidget(dono)
{
    setObjectName(QStringLiteral("TabelaEmGrid"));
    if (dono)
        ui::setOwner(this, dono);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlSuperior = new QWidget(this);
    pnlSuperior->setObjectName(QStringLiteral("pnlSuperior"));
    pnlSuperior->setFixedHeight(30);
    Label1 = new QLabel(QStringLiteral("Buscar:"), pnlSuperior);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(6, 8, 40, 14);
    edtValor = new QLineEdit(pnlSuperior);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->setGeometry(49, 4, 200, 21);
    edtValor->installEventFilter(this);
    spbImprimir = new QToolButton(pnlSuperior);
    spbImprimir->setObjectName(QStringLiteral("spbImprimir"));
    spbImprimir->setToolTip(QStringLiteral("Imprimir lote"));
    spbImprimir->setText(QStringLiteral("..."));
    spbImprimir->setGeometry(256, 3, 23, 23);
    // The places are those of the classic dialog font; a wider font moves the row on, in order.
    Label1->resize(std::max(Label1->width(), Label1->sizeHint().width()), Label1->height());
    edtValor->move(std::max(edtValor->x(), Label1->geometry().right() + 3), edtValor->y());
    spbImprimir->setGeometry(std::max(spbImprimir->x(), edtValor->geometry().right() + 7), spbImprimir->y(),
                             std::max(spbImprimir->width(), spbImprimir->sizeHint().width()), spbImprimir->height());
    connect(spbImprimir, &QToolButton::clicked, this, &TTabelaEmGrid::spbImprimirClick);
    layout->addWidget(pnlSuperior);

    grdEdicao = new TGradeEdicao(this);
    grdEdicao->setObjectName(QStringLiteral("grdEdicao"));
    grdEdicao->setDataSource(&dtsEdicao);
    grdEdicao->setAlternatingRowColors(true);
    grdEdicao->setTitleButtons(true);
    grdEdicao->CorDaCelula = [this](int linha, db::Field *campo, bool atual) {
        return grdEdicaoCalcCellColors(linha, campo, atual);
    };
    connect(grdEdicao, &ui::DatasetGrid::titleClicked, this, [this](db::Field *campo) {
        if (!campo)
            return;
        try {
            Pesquisar(campo->fieldName());
        } catch (const std::exception &e) {
            MostrarExcecaoNucleo(this, e, QStringLiteral("TTabelaEmGrid.grdEdicaoTitleButtonClick"));
        }
    });
    connect(grdEdicao, &TGradeEdicao::duploClique, this, &TTabelaEmGrid::grdEdicaoDblClick);
    layout->addWidget(grdEdicao, 1);

    dtsEdicao.onUpdateData.chain([this](db::DataSource &) { Modificado = true; });
    // A written row marks the frame modified also when the post did not come from a control.
    qryEdicao.afterPost.chain([this](db::Dataset &) { Modificado = true; });
    qryEdicao.afterDelete.chain([this](db::Dataset &) { Modificado = true; });

    qryAuxiliar.setLockType(db::LockType::ReadOnly);
    qryCaracteristicas.setLockType(db::LockType::BatchOptimistic);
    qryCaracteristicas.setSql(QStringList{QStringLiteral("select * from características "),
                                          QStringLiteral("where idTabela=:Tabela"), QStringLiteral("order by ordem")});
    qryCampoAgr.setLockType(db::LockType::ReadOnly);
    qryCampoAgr.setSql(QStringList{QStringLiteral("select CampoAgr.*, TABAGR.CHAVE from CampoAgr"),
                                   QStringLiteral("inner join TABAGR on CampoAgr.Tabela=TABAGR.NOME"),
                                   QStringLiteral("where CampoAgr.Tabela=:Tabela"), QStringLiteral("order by CampoAgr.ordem")});
    for (db::Dataset *ds : {&qryEdicao, &qryAuxiliar, &qryCaracteristicas, &qryCampoAgr})
        ds->beforeOpen.set([this](db::Dataset &d) { DoBeforeOpen(d); });
    qryEdicao.afterOpen.set([this](db::Dataset &d) { DoAfterOpen(d); });
    qryAuxiliar.afterOpen.set([this](db::Dataset &d) { DoAfterOpen(d); });
    if (ModuloDados) {
        qryCaracteristicas.setConnection(&ModuloDados->EmpresaAdm);
        qryCampoAgr.setConnection(&ModuloDados->EmpresaAdm);
    }
}

TTabelaEmGrid::~TTabelaEmGrid()
{
    // The grid goes before the datasets it shows, quietly: the shared editor may be freed as the
    // application itself goes away, when laying out an emptied grid would crash.
    delete grdEdicao;
    grdEdicao = nullptr;
}

QString TTabelaEmGrid::ValorDoInfo(const QString &nome) const
{
    for (const QString &par : Info)
        if (par.section(u'=', 0, 0).compare(nome, Qt::CaseInsensitive) == 0)
            return par.section(u'=', 1);
    return {};
}

void TTabelaEmGrid::DefinirInfo(const QString &nome, const QString &valor)
{
    for (QString &par : Info)
        if (par.section(u'=', 0, 0).compare(nome, Qt::CaseInsensitive) == 0) {
            par = nome + u'=' + valor;
            return;
        }
    Info.append(nome + u'=' + valor);
}

bool TTabelaEmGrid::ExisteTabela(const QString &nome) const
{
    if (!ModuloDados)
        return false;
    try {
        return db::Catalog(ModuloDados->EmpresaAdm).findTable(nome).has_value();
    } catch (const std::exception &) {
        return false;
    }
}

void TTabelaEmGrid::Abrir(const QString &tabela, bool agregados, const QString &opcao)
{
    TAmpulheta ampulheta;
    Modificado = false;
    Tabela = tabela;
    Opcao = opcao;
    const bool noDicionario = !tabela.isEmpty() && ObterInfoTabela(tabela) != nullptr;
    if (noDicionario)
        agregados = false;
    const QString nomeTabela = Consulta.isEmpty() ? QuotarIdentificador(tabela) : QString();

    QString auxiliar;
    QString linha1;
    grdEdicao->setUseDatasetFields(true);
    if (Consulta.isEmpty()) {
        const QString colunas = Campos.isEmpty() ? QStringLiteral("*") : Campos;
        auxiliar = QStringLiteral("select top 1 %1 from %2").arg(colunas, nomeTabela);
        linha1 = QStringLiteral("select %1 from %2").arg(colunas, nomeTabela);
    } else {
        auxiliar = Consulta.left(4).toUpper() == u"WITH" ? Consulta : QStringLiteral("select top 1 * from (%1) t").arg(Consulta);
        linha1 = QStringLiteral("select * from (%1) t").arg(Consulta);
    }

    qryCaracteristicas.close();
    bool comCaracteristicas = false;
    if (Consulta.isEmpty() && agregados) {
        const QString consulta = MontarConsultaDosAgregados();
        if (!consulta.isEmpty()) {
            linha1 = QStringLiteral("select * from(%1) t").arg(consulta);
            auxiliar = QStringLiteral("select top 1 * from (%1) t").arg(consulta);
        }
    } else if (Consulta.isEmpty() && ExisteTabela(QStringLiteral("características"))) {
        // Characteristics of the table as extra columns; the customisation adds their fields.
        qryCaracteristicas.close();
        qryCaracteristicas.paramByName(QStringLiteral("Tabela")).setValue(tabela);
        qryCaracteristicas.open();
        comCaracteristicas = !qryCaracteristicas.isEmpty();
        if (!comCaracteristicas)
            CarregarCaracteristicasDoDicionario();
        // A hidden characteristic's column is left out of the statement, so the grid neither reads
        // nor writes it and the row keeps its stored value (or the column's default on insert).
        if (comCaracteristicas) {
            const QString colunas = ColunasSemOcultas(tabela, CaracteristicasOcultas());
            if (!colunas.isEmpty()) {
                auxiliar = QStringLiteral("select top 1 %1 from %2").arg(colunas, nomeTabela);
                linha1 = QStringLiteral("select %1 from %2").arg(colunas, nomeTabela);
            }
        }
    }

    qryEdicao.close();
    qryEdicao.setSql(QStringList{linha1, QString(), QString()});
    if (comCaracteristicas)
        AgregarCaracteristicas();
    else
        RemoverCaracteristicas();
    if (Opcao.startsWith(u"order"))
        auxiliar += u' ' + Opcao;
    qryAuxiliar.close();
    qryAuxiliar.setSql(QStringList{auxiliar});
    PassarParametros(qryAuxiliar);
    qryAuxiliar.open();
    AtualizarPesquisa();
}

QString TTabelaEmGrid::MontarConsultaDosAgregados()
{
    if (!ExisteTabela(QStringLiteral("CampoAgr")) || !ExisteTabela(QStringLiteral("TABAGR")))
        return {};
    qryCampoAgr.close();
    qryCampoAgr.paramByName(QStringLiteral("Tabela")).setValue(Tabela);
    qryCampoAgr.open();
    if (qryCampoAgr.isEmpty())
        return {};
    const QString t = Colchetes(Tabela);
    const QString chave = qryCampoAgr.fieldByName(QStringLiteral("CHAVE")).asString().trimmed();
    QString lista = t + u'.' + Colchetes(chave) + QStringLiteral(" as ") + Colchetes(chave);
    QString juncoes;
    int n = 0;
    auto texto = [this](const char *campo) {
        db::Field *f = qryCampoAgr.findField(QString::fromLatin1(campo));
        return f ? f->asString().trimmed() : QString();
    };
    for (qryCampoAgr.first(); !qryCampoAgr.eof(); qryCampoAgr.next()) {
        const QString nome = texto("Nome");
        lista += u',' + t + u'.' + Colchetes(nome) + QStringLiteral(" as ") + Colchetes(texto("Titulo"));
        const QString relacionada = texto("TabelaRelacionada"), estrangeira = texto("ChaveEstrangeira");
        if (relacionada.isEmpty() || estrangeira.isEmpty())
            continue;
        const QString alias = u't' + QString::number(n);
        if (!texto("ChaveAuxiliar").isEmpty())
            lista += u',' + alias + u'.' + Colchetes(texto("ChaveAuxiliar")) + QStringLiteral(" as _a_") + QString::number(n);
        if (!texto("DescEstrangeira").isEmpty())
            lista += u',' + alias + u'.' + Colchetes(texto("DescEstrangeira")) + QStringLiteral(" as _d_") + QString::number(n);
        juncoes += QStringLiteral(" left outer join %1 %2 on %3.%4=%2.%5")
                       .arg(Colchetes(relacionada), alias, t, Colchetes(nome), Colchetes(estrangeira));
        ++n;
    }
    return QStringLiteral("select %1 from %2%3").arg(lista, t, juncoes);
}

void TTabelaEmGrid::Pesquisar(const QString &coluna)
{
    // A pasted control character is taken out of the box and named; the rest stays.
    if (const qsizetype i = PosicaoDoCaractereDeControle(edtValor->text()); i >= 0) {
        const QChar recusado = edtValor->text()[i];
        edtValor->setText(SemCaracteresDeControle(edtValor->text()));
        MensagemErro(MensagemDeCaractereDeControle(recusado));
        return;
    }
    TAmpulheta ampulheta;
    qryEdicao.disableControls();
    struct AoSair {
        TTabelaEmGrid &f;
        ~AoSair()
        {
            f.qryEdicao.enableControls();
            f.UltimaPesquisa = f.edtValor->text();
        }
    } aoSair{*this};
    qryEdicao.close();
    MontarFiltro(coluna);
    QStringList sql = qryEdicao.sql();
    if (sql.value(0).startsWith(u"select * from (WITH")) {
        // The server takes no WITH inside a derived table.
        QString linha = sql[0].mid(15);
        if (linha.endsWith(u") t"))
            linha.chop(3);
        sql[0] = linha;
        qryEdicao.setSql(sql);
    }
    PassarParametros(qryEdicao);
    qryEdicao.open();
    if (qryEdicao.fieldCount() > 0 && grdEdicao->datasetModel()->columnCount() > 0)
        grdEdicao->setCurrentIndex(grdEdicao->datasetModel()->index(std::max(0, grdEdicao->datasetModel()->currentRow()), 0));
}

void TTabelaEmGrid::MontarFiltro(const QString &coluna)
{
    QString condicao;
    const QString texto = edtValor->text();
    std::optional<double> numeroPesquisado;
    if (!texto.isEmpty() && qryAuxiliar.isActive()) {
        auto juntar = [&condicao](const QString &c) { condicao += (condicao.isEmpty() ? QStringLiteral("where ") : QStringLiteral(" or ")) + c; };
        for (int i = 0; i < qryAuxiliar.fieldCount(); ++i) {
            const db::Field &f = qryAuxiliar.field(i);
            const db::FieldType tipo = f.dataType();
            if (f.isStringType()) {
                // The typed text is a parameter; "%" and "_" in it still act as wildcards.
                juntar(Colchetes(f.fieldName()) + QStringLiteral(" like :TextoPesquisado"));
            } else if (EhInteiro(tipo) || EhReal(tipo)) {
                double numero = 0;
                // "inf" and "nan" read as numbers too, but match no row.
                if (LerNumero(texto, numero) && std::isfinite(numero)) {
                    juntar(Colchetes(f.fieldName()) + QStringLiteral("=:NumeroPesquisado"));
                    numeroPesquisado = numero;
                }
            } else if (EhDataHora(tipo)) {
                QDateTime dataHora;
                if (LerDataHora(texto, dataHora) && qryAuxiliar.connection())
                    juntar(Colchetes(f.fieldName()) + u'=' + qryAuxiliar.connection()->dialect().dateTimeLiteral(dataHora));
            }
        }
    }
    qryEdicao.setSqlLine(1, condicao);
    if (db::Param *p = qryEdicao.findParam(QStringLiteral("TextoPesquisado"))) {
        p->setDirection(db::ParamDirection::Input);
        p->setType(db::FieldType::String);
        p->setValue(QString(u'%' + texto + u'%'));
    }
    if (db::Param *p = qryEdicao.findParam(QStringLiteral("NumeroPesquisado"))) {
        p->setDirection(db::ParamDirection::Input);
        p->setType(db::FieldType::Float);
        p->setValue(numeroPesquisado.value_or(0));
    }
    if (!Opcao.startsWith(u"order")) {
        QString ordem = coluna;
        if (ordem.isEmpty())
            ordem = ValorDoInfo(QStringLiteral("Ordem"));
        if (ordem.isEmpty() && qryAuxiliar.isActive() && qryAuxiliar.fieldCount() > 0)
            ordem = qryAuxiliar.field(0).fieldName();
        qryEdicao.setSqlLine(2, ordem.isEmpty() ? QString() : QStringLiteral("order by ") + Colchetes(ordem));
        DefinirInfo(QStringLiteral("Ordem"), ordem);
    } else {
        qryEdicao.setSqlLine(2, Opcao);
    }
}

void TTabelaEmGrid::DoBeforeOpen(db::Dataset &dataset)
{
    if (ModuloDados)
        ModuloDados->DoBeforeOpen(dataset);
}

void TTabelaEmGrid::DoAfterOpen(db::Dataset &dataset)
{
    if (ModuloDados)
        ModuloDados->DoAfterOpen(dataset);
    for (const QString &item : CamposSomenteLeitura.split(u',', Qt::SkipEmptyParts)) {
        const QString nome = item.trimmed();
        if (db::Field *f = dataset.findField(nome))
            f->setReadOnly(true);
        QString companheiro;
        try {
            companheiro = QStringLiteral("CpLkUp") + CriarIdentificadorValido(nullptr, nome);
        } catch (const std::exception &) {
        }
        if (db::Field *f = companheiro.size() > 6 ? dataset.findField(companheiro) : nullptr)
            f->setReadOnly(true);
    }
    if (&dataset != &qryEdicao)
        return;
    // A statement given by the caller may still read a hidden characteristic: neither shown nor written.
    for (const QString &nome : Ocultas)
        if (db::Field *f = dataset.findField(nome); f && !f->isPersistent()) {
            f->setVisible(false);
            f->setReadOnly(true);
        }
    bool agregado = false;
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        db::Field &f = dataset.field(i);
        if (f.fieldName().startsWith(u"_d_")) {
            f.setDisplayLabel(QStringLiteral("Descrição"));
            f.setDisplayWidth(std::min(f.displayWidth() > 0 ? f.displayWidth() : 40, 40));
            agregado = true;
        } else if (f.fieldName().startsWith(u"_a_")) {
            f.setDisplayLabel(QStringLiteral("Código"));
            f.setDisplayWidth(std::min(f.displayWidth() > 0 ? f.displayWidth() : 15, 15));
            agregado = true;
        }
    }
    if (agregado && dataset.fieldCount() > 0)
        dataset.field(0).setDisplayLabel(QStringLiteral("id"));
}

void TTabelaEmGrid::RemoverCaracteristicas()
{
    qryEdicao.close();
    QList<db::Field *> campos;
    for (int i = 0; i < qryEdicao.fieldCount(); ++i)
        if (qryEdicao.field(i).componentName().contains(u"_crc", Qt::CaseInsensitive))
            campos << &qryEdicao.field(i);
    for (db::Field *f : campos)
        qryEdicao.removeField(*f);
    for (db::Dataset *filho : qryEdicao.children())
        if (filho->name().contains(u"_crc", Qt::CaseInsensitive))
            qryEdicao.removeChild(*filho);
    QStringList tipos;
    for (const QString &t : grdEdicao->controlType())
        if (!t.contains(u"_crc", Qt::CaseInsensitive))
            tipos << t;
    grdEdicao->setControlType(tipos);
    QList<QPointer<QWidget>> feitos;
    for (QWidget *c : findChildren<QWidget *>())
        if (c->objectName().contains(u"_crc", Qt::CaseInsensitive))
            feitos << c;
    // freed now, so the new editors of the same names are the ones the grid finds
    for (const QPointer<QWidget> &c : feitos)
        delete c.data();
    Ocultas.clear();
}

void TTabelaEmGrid::AgregarCaracteristicas()
{
    RemoverCaracteristicas();
    if (!qryCaracteristicas.isActive() || qryCaracteristicas.isEmpty())
        return;
    Ocultas = CaracteristicasOcultas();
    TAgregarCampos::TOpcoes opcoes;
    opcoes.Validacao = [this](db::Field &campo) {
        TAgregarCampos::ValidarCaracteristica(campo, qryCaracteristicas, qryEdicao, QString(), nullptr, QString());
    };
    TAgregarCampos::AgregarCaracteristicasNoDataSet(qryCaracteristicas, qryEdicao, *grdEdicao, opcoes);
}

QStringList TTabelaEmGrid::CaracteristicasOcultas()
{
    QStringList ocultas;
    if (!qryCaracteristicas.isActive())
        return ocultas;
    for (qryCaracteristicas.first(); !qryCaracteristicas.eof(); qryCaracteristicas.next())
        if (db::Field *modo = qryCaracteristicas.findField(QStringLiteral("Modo")); modo && modo->asString() == u"Ocultar")
            ocultas << qryCaracteristicas.fieldByName(QStringLiteral("Nome")).asString().trimmed();
    qryCaracteristicas.first();
    return ocultas;
}

QString TTabelaEmGrid::ColunasSemOcultas(const QString &tabela, const QStringList &ocultas) const
{
    if (ocultas.isEmpty())
        return {};
    auto oculta = [&ocultas](QString nome) {
        nome = nome.trimmed();
        if (nome.size() > 1 && nome.front() == u'[' && nome.back() == u']')
            nome = nome.mid(1, nome.size() - 2).replace(u"]]"_qs, u"]"_qs);
        return ocultas.contains(nome, Qt::CaseInsensitive);
    };
    QStringList lista;
    if (!Campos.isEmpty()) {
        for (const QString &item : Campos.split(u',', Qt::SkipEmptyParts))
            if (!oculta(item))
                lista << item.trimmed();
    } else {
        if (!ModuloDados)
            return {};
        std::vector<db::ColumnInfo> colunas;
        try {
            colunas = db::Catalog(ModuloDados->EmpresaAdm).columns(tabela);
        } catch (const std::exception &) {
            return {};
        }
        for (const db::ColumnInfo &c : colunas) {
            if (oculta(c.name))
                continue;
            try {
                lista << QuotarIdentificador(c.name);
            } catch (const EErro &) {
                lista << Colchetes(c.name);   // a stored column whose name the quoting refuses still opens
            }
        }
    }
    return lista.join(u',');
}

void TTabelaEmGrid::CarregarCaracteristicasDoDicionario()
{
    qryEdicao.open();
    for (int i = 0; i < qryEdicao.fieldCount(); ++i) {
        const TInfoCampoDicionario *info = ObterInfoCampo(qryEdicao.field(i).fieldName(), Tabela);
        if (!info || info->Titulo.isEmpty())
            continue;
        qryCaracteristicas.append();
        auto por = [this](const char *nome, const QVariant &valor) {
            if (db::Field *f = qryCaracteristicas.findField(QString::fromUtf8(nome)))
                f->setValue(valor);
        };
        por("Nome", info->Nome);
        por("Titulo", info->Titulo);
        por("Modo", QStringLiteral("Editar"));
        por("Tipo", info->Tipo ? QString(QChar::fromLatin1(info->Tipo)) : QString());
        por("Máscara", info->Mascara);
        por("Tamanho", info->Tamanho);
        por("Decimais", info->Decimais);
        if (!info->ValoresAssumidos.isEmpty() && info->ValoresAssumidos != u"*")
            por("ValoresAssumidos", info->ValoresAssumidos);
        if (!info->TabelaRelacionada.isEmpty() && info->TabelaRelacionada.compare(Tabela, Qt::CaseInsensitive) != 0
            && !info->ChaveEstrangeira.isEmpty() && !info->DescEstrangeira.isEmpty())
            por("LookupQuery", QStringLiteral("select %1,%2 from %3 order by %1")
                                   .arg(Colchetes(info->ChaveEstrangeira), Colchetes(info->DescEstrangeira),
                                        Colchetes(info->TabelaRelacionada)));
        qryCaracteristicas.post();   // kept in the batch, never applied
    }
    qryEdicao.close();
}

void TTabelaEmGrid::PassarParametros(db::Dataset &dataset)
{
    for (auto i = Parametros.cbegin(); i != Parametros.cend(); ++i)
        if (db::Param *p = dataset.findParam(i.key()))
            p->setValue(i.value());
}

void TTabelaEmGrid::Limpar()
{
    qryEdicao.close();
    qryAuxiliar.close();
    edtValor->clear();
    Info.clear();
    if (!grdEdicao->selected().isEmpty())
        grdEdicao->setSelected({});
    grdEdicao->setControlType({});
    for (QObject *c : ui::ownedComponents(this))
        if (c->objectName().contains(u"_crc", Qt::CaseInsensitive))
            c->deleteLater();
    for (QWidget *c : findChildren<QWidget *>())
        if (c->objectName().contains(u"_crc", Qt::CaseInsensitive))
            c->deleteLater();
}

QColor TTabelaEmGrid::grdEdicaoCalcCellColors(int linha, db::Field *campo, bool atual) const
{
    if (atual && grdEdicao->DestacarLinhaAtual())
        return {};
    if (Opcao == u"ProdutoInativo") {
        const int coluna = grdEdicao->datasetModel()->columnOf(QStringLiteral("Inativo"));
        if (coluna >= 0
            && grdEdicao->datasetModel()->data(grdEdicao->datasetModel()->index(linha, coluna), Qt::DisplayRole).toString()
                   == u"S")
            return QColor(255, 255, 225);   // clInfoBk
    }
    if (qryEdicao.lockType() != db::LockType::ReadOnly && !CamposSomenteLeitura.isEmpty() && campo && !campo->readOnly())
        return QColor(Qt::white);
    return {};
}

void TTabelaEmGrid::grdEdicaoDblClick()
{
    if (!EscolherComDuploClique)
        return;
    if (QWidget *janela = window(); janela && janela != this && janela->isWindow())
        ui::setModalResult(janela, int(ui::ModalResult::Ok));
}

void TTabelaEmGrid::spbImprimirClick()
{
    try {
        TAmpulheta ampulheta;
        const TInfoTabelaDicionario *info = Tabela.isEmpty() ? nullptr : ObterInfoTabela(Tabela);
        QString titulo;
        if (info) {
            titulo = info->Descricao + QStringLiteral(": Listagem");
        } else if (!Tabela.isEmpty()) {
            titulo = QStringLiteral("Listagem da tabela '") + Tabela + u'\'';
        } else {
            // A grid over a statement has no table to name: its window says what it lists.
            const QWidget *dona = window();
            const QString janela =
                dona && dona != this ? dona->windowTitle().section(QStringLiteral(": "), 0, 0).trimmed() : QString();
            titulo = janela.isEmpty() ? QStringLiteral("Listagem") : janela + QStringLiteral(": Listagem");
        }
        ImprimirListagemGrade(*grdEdicao, titulo);
    } catch (const std::exception &e) {
        MostrarExcecaoNucleo(this, e, QStringLiteral("TTabelaEmGrid.spbImprimirClick"));
    }
}

bool TTabelaEmGrid::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtValor && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        try {
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                AtualizarPesquisa();
                return true;
            }
            if (qryEdicao.isActive() && (tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_Down)) {
                const int antes = qryEdicao.recNo();
                if (tecla->key() == Qt::Key_Up && !qryEdicao.bof())
                    qryEdicao.prior();
                else if (tecla->key() == Qt::Key_Down && !qryEdicao.eof())
                    qryEdicao.next();
                return qryEdicao.recNo() != antes;
            }
        } catch (const std::exception &e) {
            MostrarExcecaoNucleo(this, e, QStringLiteral("TTabelaEmGrid.edtValorKeyPress"));
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void TTabelaEmGrid::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    const int largura = pnlSuperior->width() - (spbImprimir->isHidden() ? 57 : 86);
    edtValor->setGeometry(edtValor->x(), edtValor->y(), std::max(20, largura), edtValor->height());
    spbImprimir->move(edtValor->geometry().right() + 1 + 7, spbImprimir->y());
}
