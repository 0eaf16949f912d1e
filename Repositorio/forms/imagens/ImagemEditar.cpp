#include "Repositorio/forms/imagens/ImagemEditar.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/SistemaOperacional.h"
#include "Repositorio/forms/imagens/JanelaDeImagem_p.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Pictures are recognised from their bytes, whatever a file's name says.
QImage LerFigura(const QByteArray &bytes, QByteArray *formato = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer);
    const QByteArray f = leitor.format();
    QImage imagem = leitor.read();
    if (imagem.isNull())
        throw EErro(QStringLiteral("Imagem inválida: %1").arg(leitor.errorString()));
    if (formato)
        *formato = f;
    return imagem;
}

QString NomeSeguro(const QString &nome)
{
    QString r = imagens::NomeDeArquivoSeguro(nome);
    r.replace(u'.', u'_');
    return r.isEmpty() ? QStringLiteral("_") : r;
}

}

std::function<QString(QWidget *)> &TImagemEditar::dlgImagem()
{
    static std::function<QString(QWidget *)> dialogo = [](QWidget *dono) {
        return QFileDialog::getOpenFileName(dono, QStringLiteral("Buscar foto"), QString(),
                                            QStringLiteral("All (*.jpg *.jpeg);;JPEG Image File (*.jpg);;"
                                                           "JPEG Image File (*.jpeg)"));
    };
    return dialogo;
}

std::function<bool(const QString &)> &TImagemEditar::AbrirArquivo()
{
    static std::function<bool(const QString &)> abrir = [](const QString &arquivo) { return AbrirComOSistema(arquivo); };
    return abrir;
}

TImagemEditar::TImagemEditar(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("ImagemEditar"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setMinimumSize(428, 330);

    edtImagem = new QLabel(this);
    edtImagem->setObjectName(QStringLiteral("edtImagem"));
    edtImagem->setAlignment(Qt::AlignCenter);
    edtImagem->setMinimumSize(1, 1);
    edtImagem->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    auto botao = [this](const char *nome, const QString &texto, const QString &dica) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        b->setAutoDefault(false);
        return b;
    };
    btnBuscar = botao("btnBuscar", QStringLiteral("Buscar..."), QStringLiteral("Buscar uma foto"));
    btnLimpar = botao("btnLimpar", QStringLiteral("Limpar"), QStringLiteral("Limpar a imagem"));
    btnOk = botao("btnOk", QStringLiteral("Confirmar"), QStringLiteral("Confirmar a alteração"));
    btnOk->setDefault(true);
    btnCancelar = botao("btnCancelar", QStringLiteral("Cancelar"), QStringLiteral("Sair sem alterar"));
    btnVisualizar = botao("btnVisualizar", QStringLiteral("Abrir"), QStringLiteral("Abrir a imagem no visualizador"));

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnBuscar);
    botoes->addWidget(btnLimpar);
    botoes->addStretch();
    botoes->addWidget(btnVisualizar);
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(edtImagem, 1);
    layout->addLayout(botoes);

    auto ligar = [this](QPushButton *b, void (TImagemEditar::*manipulador)(), const char *metodo) {
        connect(b, &QPushButton::clicked, this,
                Protegido(this, QStringLiteral("TImagemEditar::") + QLatin1String(metodo), [this, manipulador] {
                    (this->*manipulador)();
                }));
    };
    ligar(btnBuscar, &TImagemEditar::btnBuscarClick, "btnBuscarClick");
    ligar(btnLimpar, &TImagemEditar::btnLimparClick, "btnLimparClick");
    ligar(btnOk, &TImagemEditar::btnOkClick, "btnOkClick");
    ligar(btnVisualizar, &TImagemEditar::btnVisualizarClick, "btnVisualizarClick");
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });

    resize(428, 330);
    imagens::CentralizarNaPrincipal(this);
    imagens::PrepararMemoria(this, Memoria);
    Memoria.restore();
    AjustarBotoes();
}

TImagemEditar::~TImagemEditar() { RemoverTemporario(); }

void TImagemEditar::Preparar(db::Field &campo)
{
    campo_ = &campo;
    alterado_ = false;
    setWindowTitle(campo.displayLabel());
    figura_ = QImage();
    bytes_.clear();
    temFigura_ = !campo.isNull();
    if (temFigura_) {
        bytes_ = campo.asBytes();
        figura_ = LerFigura(bytes_);
    }
    MostrarFigura();
    somenteLeitura_ = campo.dataset().lockType() == db::LockType::ReadOnly || campo.readOnly();
    if (somenteLeitura_) {
        btnBuscar->setEnabled(false);
        btnLimpar->setEnabled(false);
        btnOk->setEnabled(false);
        btnCancelar->setText(QStringLiteral("OK"));
    }
    AjustarBotoes();
}

void TImagemEditar::AjustarBotoes()
{
    btnVisualizar->setEnabled(temFigura_);
    if (somenteLeitura_)
        return;
    btnOk->setEnabled(alterado_);
    btnLimpar->setEnabled(temFigura_);
}

void TImagemEditar::btnBuscarClick()
{
    TAmpulheta ampulheta;
    const QString arquivo = dlgImagem() ? dlgImagem()(this) : QString();
    if (arquivo.isEmpty())
        return;
    TAmpulheta lendo;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EErro(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(arquivo));
    const QByteArray bytes = f.readAll();
    figura_ = LerFigura(bytes);
    bytes_ = bytes;
    temFigura_ = true;
    alterado_ = true;
    MostrarFigura();
    AjustarBotoes();
}

void TImagemEditar::btnLimparClick()
{
    figura_ = QImage();
    bytes_.clear();
    temFigura_ = false;
    alterado_ = true;
    MostrarFigura();
    AjustarBotoes();
}

void TImagemEditar::btnOkClick()
{
    if (alterado_ && campo_) {
        db::Dataset &ds = campo_->dataset();
        if (temFigura_) {
            // Encoded before the dataset is touched, so a failure leaves the field as it was.
            QByteArray bmp;
            QBuffer buffer(&bmp);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter escritor(&buffer, "BMP");
            if (!escritor.write(figura_))
                throw EErro(QStringLiteral("Não foi possível converter a imagem: %1").arg(escritor.errorString()));
            ds.edit();
            campo_->setValue(bmp);
        } else {
            ds.edit();
            campo_->clear();
        }
    }
    done(int(ui::ModalResult::Ok));
}

QString TImagemEditar::NomeArquivoTemporario() const
{
    QString tabela;
    if (campo_) {
        const db::Dataset &ds = campo_->dataset();
        tabela = !ds.tableName().isEmpty() ? ds.tableName() : ExtrairTabelaDoSQL(ds.sqlText());
    }
    QByteArray formato;
    if (!bytes_.isEmpty()) {
        QBuffer buffer;
        buffer.setData(bytes_);
        buffer.open(QIODevice::ReadOnly);
        formato = QImageReader::imageFormat(&buffer);
    }
    const QString extensao = formato.isEmpty() || formato == "jpeg" ? QStringLiteral("jpeg") : QString::fromLatin1(formato);
    const QString nome = NomeSeguro(campo_ ? campo_->fieldName() : QString()) + QStringLiteral("_em_") + NomeSeguro(tabela);
    return QDir(ObterPastaTempQVR()).filePath(nome + u'.' + extensao);
}

void TImagemEditar::btnVisualizarClick()
{
    if (!temFigura_)
        return;
    TAmpulheta ampulheta;
    const QString pasta = ObterPastaTempQVR();
    if (pasta.isEmpty())
        throw EErro(QStringLiteral("Não foi possível criar a pasta temporária"));
    const QString arquivo = NomeArquivoTemporario();
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes_) != bytes_.size())
        throw EErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo));
    f.close();
    temporario_ = arquivo;
    if (AbrirArquivo())
        AbrirArquivo()(arquivo);
}

void TImagemEditar::MostrarFigura()
{
    if (figura_.isNull()) {
        edtImagem->clear();
        return;
    }
    edtImagem->setPixmap(QPixmap::fromImage(figura_).scaled(edtImagem->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void TImagemEditar::resizeEvent(QResizeEvent *evento)
{
    QDialog::resizeEvent(evento);
    MostrarFigura();
}

void TImagemEditar::RemoverTemporario()
{
    if (!temporario_.isEmpty())
        QFile::remove(temporario_);
    temporario_.clear();
}

void TImagemEditar::done(int resultado)
{
    RemoverTemporario();
    imagens::GravarMemoria(Memoria);
    QDialog::done(resultado);
}

void TImagemEditar::closeEvent(QCloseEvent *evento)
{
    RemoverTemporario();
    QDialog::closeEvent(evento);
}

void EditarImagemDoCampo(db::Field *campo)
{
    if (!campo || campo->dataType() != db::FieldType::Blob)
        return;
    auto editor = std::make_unique<TImagemEditar>(ui::mainWindow());
    editor->Preparar(*campo);
    ui::runModal(editor.get());
}
